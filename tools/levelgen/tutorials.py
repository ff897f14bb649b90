"""The lessons the shipped levels carry: the drag tutorial on the first two
levels, and a timed tip or a popup where a new kind of object first appears.
Each is a UI canvas under the level's root (drawn over the playfield, under
the HUD and the dialogs), built in canvas units: 1080 x 1920, 120 units to a
world unit, anchored at the centre, so world (x, y) is canvas (120 x, 120 y).
"""

UNITS = 120
INK = "#0B0F1A"
YELLOW = "#FFD23F"


def _rect(x, y, w, h, anchor=(0.5, 0.5)):
    return {"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor),
            "anchoredPosition": [x, y], "sizeDelta": [w, h]}


def _full():
    return {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
            "anchoredPosition": [0, 0], "sizeDelta": [0, 0]}


def _text(text, size, colour="#FFFFFF", align="MiddleCenter", rich=False):
    t = {"type": "Text", "text": text, "fontSize": size, "alignment": align, "color": colour,
         "wrap": True, "raycastTarget": False}
    if rich:
        t["richText"] = True
    return t


def _panel(oid, name, x, y, w, h, text, size=46, active=True, picture=None):
    """A dark rounded panel with a line or two of text (and a picture on its left)."""
    children = []
    text_x, text_w = 0, w - 60
    if picture:
        children.append({"name": f"{name} picture", "components": [
            _rect(-w / 2 + 80, 0, 110, 110),
            {"type": "UiImage", "sprite": picture, "raycastTarget": False, "preserveAspect": True}]})
        text_x, text_w = 55, w - 170
    children.append({"id": f"{oid}_text", "name": f"{name} text",
                     "components": [_rect(text_x, 0, text_w, h - 30), _text(text, size, rich=True)]})
    return {"id": oid, "name": name, "active": active,
            "components": [_rect(x, y, w, h),
                           {"type": "UiImage", "sprite": "dialog_panel", "imageType": "Sliced",
                            "color": "#141826E6", "raycastTarget": False}],
            "children": children}


def _canvas(children):
    return {"name": "Tutorial canvas",
            "components": [_full(), {"type": "Canvas", "sortingOrder": -1}],
            "children": children}


def drag(text, text_y, target_text=None, target_y=0):
    """The slingshot lesson: the instruction slides in from the right to the
    middle, a second label from the left, and then the level's hint arrow
    shows the way until the player lets go."""
    children = [{"id": "tutOverlay", "name": "Drag overlay", "active": False,
                 "components": [_full(), {"type": "UiImage", "color": "#00000000", "raycastTarget": True}]},
                _panel("tutText", "Drag text", 1400, text_y, 780, 170, text, size=44, picture="tut_hand")]
    fields = {"type": "TutorialDragAndrop", "trnText": "tutText", "objOverLay": "tutOverlay", "XText": 60}
    if target_text:
        children.append(_panel("tutTarget", "Goal text", -1400, target_y, 380, 160, target_text, size=40))
        fields["txt_target01"] = "tutTarget"
    return _canvas([{"id": "tutDrag", "name": "Drag tutorial", "components": [_full(), fields],
                     "children": children}])


def tip(text, at, point_at, size=(820, 150)):
    """A tip shown from 1 s to 6 s after the level starts: a panel at `at`
    and a blinking arrow just above `point_at` (world units)."""
    ax, ay = point_at[0] * UNITS, point_at[1] * UNITS + 100
    return _canvas([{"name": "Tip", "components": [
        _full(), {"type": "TutorailManager", "tutorailEmpty": {"timeStartShow": 1, "timeHide": 5},
                  "txt_tutorialSingle": "tipBg_text", "root_bg": "tipBg", "arrow": "tipArrow"}],
        "children": [
            _panel("tipBg", "Tip panel", at[0] * UNITS, at[1] * UNITS, size[0], size[1], text, active=False),
            {"id": "tipArrow", "name": "Tip arrow", "active": False,
             "components": [_rect(ax, ay, 96, 96), {"type": "UiImage", "sprite": "tut_arrow", "raycastTarget": False},
                            {"type": "CanvasGroup", "alpha": 0, "blocksRaycasts": False}]},
        ]}])


def popup(level, title, text, y=-2.0):
    """A popup shown the first time the level is played (while it is the
    highest unlocked one), its panel centred at world height `y` so the new
    object stays in sight; its OK button closes it."""
    panel = {"id": "popPanel", "name": "Popup panel", "scale": [0, 0, 1],
             "components": [_rect(0, y * UNITS, 880, 620),
                            {"type": "UiImage", "sprite": "dialog_panel", "imageType": "Sliced", "raycastTarget": True}],
             "children": [
                 {"name": "Popup title", "components": [_rect(0, 200, 780, 120),
                                                         _text(title, 84, YELLOW)]},
                 {"name": "Popup body", "components": [_rect(0, 20, 760, 230), _text(text, 46)]},
                 {"name": "btn_tutorial_ok", "components": [
                     _rect(0, -200, 340, 140),
                     {"type": "UiImage", "color": "#3CCB5A", "raycastTarget": True, "sprite": "button",
                      "imageType": "Sliced"},
                     {"type": "Button", "action": "ClosePopup", "pressedScale": 0.94}],
                  "children": [{"name": "btn_tutorial_ok_label",
                                "components": [_rect(0, 6, 300, 110), _text("OK", 60)]}]},
             ]}
    return _canvas([{"id": "popRoot", "name": "Tutorial popup",
                     "components": [_full(), {"type": "UiImage", "color": "#0B0F1AA0", "raycastTarget": True},
                                    {"type": "CanvasGroup", "alpha": 0, "interactable": False,
                                     "blocksRaycasts": False},
                                    {"type": "TutorialController", "levelUnlock": level,
                                     "trnTutorial": "popPanel", "cgThis": "popRoot"}],
                     "children": [panel]}])


TUTORIALS = {
    1: drag("Drag back anywhere on the field and let go to shoot", 636,
            "Break the orange block", 2.0 * UNITS),
    2: drag("Follow the arrow: drag back the opposite way and let go", 636,
            "Walls bounce the ball back", -1.5 * UNITS),
    6: popup(6, "Push block", "Hit the blue block to shove it. Knock it into the dark pit to clear it."),
    7: popup(7, "Trap", "A trap swallows the ball that touches it. Find a way around it."),
    8: tip("This block slides to and fro: time your shot", (0, 2.6), (0, 4.5)),
    10: popup(10, "Extra ball", "Fly through the green ball: it sends one more ball the way its arrow points.", y=2.6),
    12: popup(12, "Direction ball", "It catches your ball and sends it off the way its arrow points."),
    15: tip("This door turns when the ball strikes it", (0, -1.8), (1.0, 1.2)),
    18: tip("The bars turn round the block: shoot while the way in is open", (0, -1.2), (0, 3.9)),
    22: tip("The bar hangs on a pin and swings when it is hit", (0, -3.4), (0.2, 1.1)),
}


def add_to(levels):
    """Puts each lesson under its level's root, after the slingshot."""
    for n, lesson in TUTORIALS.items():
        if n in levels:
            levels[n]["root"]["children"].append(lesson)
