"""Building blocks of the shipped levels: each returns the JSON of one
object (or a whole level) in the object-file format (docs/object-files.md).

Angles are degrees, counter-clockwise; positions are world units (the camera
shows x in [-4.5, 4.5], y in [-8, 8]; the top 1.5 units are under the HUD).
"""

import math

HALF_WIDTH = 4.3   # inner face of the side walls
TOP = 6.0          # inner face of the top wall

# The look of each world (levels 1-82, 83-166, 167-250: see world_of), in the order of the
# play backgrounds bg_0, bg_1, bg_2 (art/SpriteLibrary.cpp): the walls and the
# accents that exits, pits and tracks are drawn in. level() paints them, so a
# level only ever names WALL_COLOUR (box()'s default). The object kinds keep
# one colour in every world (targets orange, push blocks blue, traps pink,
# stars yellow, mirrors grey), bright enough to read on all three backgrounds:
# a player who replays an early level late sees it on a later background.
# (The second world's accents are lavender, not pink: pink is the traps' colour.)
WORLDS = [
    {"wall": "#6A7AA3", "hole": "#0E1220", "rim": "#9FB4E0", "track": "#A9C8FF"},
    {"wall": "#9A78B5", "hole": "#1A0E24", "rim": "#CDB8F0", "track": "#E2D6FF"},
    {"wall": "#5AA39C", "hole": "#061C1E", "rim": "#8FE0C8", "track": "#A8FFE0"},
]
WALL_COLOUR = WORLDS[0]["wall"]
HOLE_COLOUR = WORLDS[0]["hole"]
LEVEL_COUNT = 250


def world_of(number):
    """The world (0, 1 or 2) whose colours level `number` is painted in: the
    background the game shows when the level is first played, which BGManager
    picks by the highest unlocked level (content/BGManager.cpp). That is the
    level's chapter (1-83, 84-166, 167-250) but for level 83: unlocking it
    already brings the second background, so the first chapter's finale is
    only ever seen on it."""
    if number < LEVEL_COUNT // 3:
        return 0
    return 1 if number <= 2 * LEVEL_COUNT // 3 else 2


def box(name, x, y, w, h, rotation=0, colour=WALL_COLOUR, sprite="box", tag="Item", layer="Item"):
    return {
        "name": name, "tag": tag, "layer": layer, "position": [x, y], "rotation": rotation,
        "components": [
            {"type": "SpriteRenderer", "sprite": sprite, "size": [w, h], "color": colour, "sortingOrder": 2},
            {"type": "BoxCollider2D", "size": [w, h], "friction": 0, "bounciness": 1},
        ],
    }


def target(oid, x, y, w=1.2, h=0.5, rotation=0, colour="#FF9F1C"):
    """A breakable block: the level's targets."""
    return {
        "id": oid, "name": f"Target {oid}", "tag": "Item", "layer": "Item", "position": [x, y],
        "rotation": rotation,
        "components": [
            {"type": "SpriteRenderer", "sprite": "block_break", "size": [w, h], "color": colour, "sortingOrder": 3},
            {"type": "Rigidbody2D", "bodyType": "Kinematic"},
            {"type": "BoxCollider2D", "size": [w, h], "friction": 0, "bounciness": 1},
            {"type": "ItemController", "m_Type_Object": "BLOCK_DESTROY", "m_rigidbody2D": oid},
            {"type": "ItemBoxController", "m_itemController": oid, "sprenderer": oid, "m_collider": oid},
        ],
    }


def block(oid, kind, x, y, w, h, sprite, colour, fields=None, rotation=0):
    """A level block of another kind (push, trap, impassable) on a kinematic body."""
    item = {"type": "ItemController", "m_Type_Object": kind, "m_rigidbody2D": oid}
    item.update(fields or {})
    return {
        "id": oid, "name": f"{kind.title()} {oid}", "tag": "Item", "layer": "Item", "position": [x, y],
        "rotation": rotation,
        "components": [
            {"type": "SpriteRenderer", "sprite": sprite, "size": [w, h], "color": colour, "sortingOrder": 3},
            {"type": "Rigidbody2D", "bodyType": "Kinematic", "gravityScale": 0, "angularDrag": 0},
            {"type": "BoxCollider2D", "size": [w, h], "friction": 0, "bounciness": 1},
            item,
            {"type": "ItemBoxController", "m_itemController": oid, "sprenderer": oid, "m_collider": oid},
        ],
    }


def moving(obj, waypoints, speed):
    """Sends a block along a closed path through the waypoints (and back to
    its start), once every path length / `speed` seconds, for ever. The path
    length leaves out the way back: with one waypoint it is the distance out,
    so the block shuttles at twice `speed`."""
    for c in obj["components"]:
        if c["type"] == "ItemController":
            c.update({"m_TypePin": "PIN_MOVE", "posList": waypoints, "speedMove": speed})
    return obj


def waypoint(oid, x, y):
    return {"id": oid, "name": f"Waypoint {oid}", "position": [x, y]}


def star(oid, x, y):
    return {
        "id": oid, "name": f"Star {oid}", "layer": "Pickup", "position": [x, y],
        "components": [
            {"type": "SpriteRenderer", "sprite": "star", "size": [0.7, 0.7], "color": "#FFD23F", "sortingOrder": 4},
            {"type": "CircleCollider2D", "radius": 0.35, "isTrigger": True},
            {"type": "ItemController", "m_Type_Object": "STAR"},
        ],
    }


def ground(name, x, y, w, h):
    return {
        "name": name, "tag": "Ground", "layer": "Ground", "position": [x, y],
        "components": [{"type": "BoxCollider2D", "size": [w, h], "isTrigger": True}],
    }


VIEW_EDGE = 4.5    # the camera's side edge, just inside the walls' outer faces


def shade(name, x, y, w, h, colour=HOLE_COLOUR, order=3):
    """A picture only (no collider): the dark mouth of a hole, say."""
    return {"name": name, "position": [x, y],
            "components": [{"type": "SpriteRenderer", "sprite": "box", "size": [w, h], "color": colour,
                            "sortingOrder": order}]}


def wall_hole(name, side, y, h, depth=0.4):
    """An exit in a side wall (`side` -1 left, 1 right): the trigger lies
    `depth` deep on the arena side of the wall's face, so a block reaches it
    before the wall does, and a dark mouth drawn over the wall shows where
    it is (exits have no picture of their own), its lips lit. Returns a list of
    objects; level() adds the chevrons that point the way out."""
    inner = HALF_WIDTH - depth
    trigger = ground(name, side * (HALF_WIDTH - depth / 2), y, depth, h)
    mouth = shade(f"{name} mouth", side * (inner + VIEW_EDGE) / 2, y, VIEW_EDGE - inner, h)
    # The cut ends of the wall, lit, so the mouth reads as a gap and not a dark tile.
    lips = [picture(f"{name} lip {i}", 0, 0,
                    [_line([[side * inner, y + d * h / 2], [side * VIEW_EDGE, y + d * h / 2]], 0.07,
                           WORLDS[0]["rim"], 4)])
            for i, d in enumerate((-1, 1))]
    return [trigger, mouth] + lips


def _outline(w, h):
    """The corners of a w x h box about its centre, closed (for a LineRenderer):
    it starts and ends mid-edge, so the line's ends meet without a notch."""
    return [[0, -h / 2], [w / 2, -h / 2], [w / 2, h / 2], [-w / 2, h / 2], [-w / 2, -h / 2], [0, -h / 2]]


def _line(points, width, colour, order, world=True):
    return {"type": "LineRenderer", "positions": [list(p) for p in points], "useWorldSpace": world,
            "startWidth": width, "endWidth": width, "startColor": colour, "endColor": colour,
            "sortingOrder": order}


def picture(name, x, y, components, rotation=0):
    """An object that is only drawn: on the Effect layer, which touches
    nothing, and without a collider, so play never feels it."""
    return {"name": name, "layer": "Effect", "position": [x, y], "rotation": rotation,
            "components": components}


def pit(name, x, y, w, h):
    """An exit inside the arena, drawn as an open pit (a lit rim, the far
    wall going down into the dark) so the player sees where a push block
    has to go."""
    exit_ = ground(name, x, y, w, h)
    exit_["components"].insert(0, {"type": "SpriteRenderer", "sprite": "white", "size": [w, h],
                                   "color": HOLE_COLOUR, "sortingOrder": 1})
    wall = min(0.6, h * 0.55)
    exit_["children"] = [
        picture(f"{name} far wall", 0, h / 2 - wall / 2,
                [{"type": "SpriteRenderer", "sprite": "gradient_v", "size": [w, wall],
                  "color": WORLDS[0]["rim"] + "B8", "sortingOrder": 1}]),
        picture(f"{name} rim", 0, 0, [_line(_outline(w, h), 0.07, WORLDS[0]["rim"], 2, world=False)]),
    ]
    return exit_


def arena(bottom_gap=True):
    """Side walls and a roof; the open bottom leads into the exit."""
    t = 0.4
    parts = [
        box("Wall left", -HALF_WIDTH - t / 2, -0.5, t, 14),
        box("Wall right", HALF_WIDTH + t / 2, -0.5, t, 14),
        box("Roof", 0, TOP + t / 2, 2 * HALF_WIDTH + 2 * t, t),
        ground("Exit", 0, -8.6, 12, 1.2),
    ]
    return parts


def rim(left=(), right=(), roof=(), floor_exit=True):
    """An arena whose side walls and roof are broken by spans that end a
    ball at once, so a missed shot leaves instead of zig-zagging: each span
    is (kind, start, end) along its side (y for the side walls, x for the
    roof), kind "trap" (the wall is a trap there) or "hole" (a gap with the
    way out behind it, drawn as a dark mouth). The rest of each side is
    wall; the floor is open unless `floor_exit` is off."""
    t = 0.4
    parts = []
    low, high = -7.5, TOP + t
    sides = [("left", -1, left), ("right", 1, right)]
    for name, side, spans in sides:
        x = side * (HALF_WIDTH + t / 2)
        cursor = low
        for i, (kind, a, b) in enumerate(sorted(spans, key=lambda s: s[1])):
            if a > cursor:
                parts.append(box(f"Wall {name} {i}", x, (cursor + a) / 2, t, a - cursor))
            if kind == "trap":
                # the teeth face into the arena
                parts.append(trap(f"{name}_trap{i}", x, (a + b) / 2, b - a, t, rotation=90 * side))
            else:
                parts.append(ground(f"{name.title()} hole {i}", side * (HALF_WIDTH + 0.5), (a + b) / 2, 0.6, b - a))
                parts.append(shade(f"{name.title()} hole {i} mouth", x, (a + b) / 2, t, b - a, order=1))
            cursor = b
        if cursor < high:
            parts.append(box(f"Wall {name}", x, (cursor + high) / 2, t, high - cursor))
    y = TOP + t / 2
    cursor = -HALF_WIDTH - t
    for i, (kind, a, b) in enumerate(sorted(roof, key=lambda s: s[1])):
        if a > cursor:
            parts.append(box(f"Roof {i}", (cursor + a) / 2, y, a - cursor, t))
        if kind == "trap":
            parts.append(trap(f"roof_trap{i}", (a + b) / 2, y, b - a, t, rotation=180))
        else:
            parts.append(ground(f"Roof hole {i}", (a + b) / 2, TOP + 0.5, b - a, 0.6))
            parts.append(shade(f"Roof hole {i} mouth", (a + b) / 2, y, b - a, t, order=1))
        cursor = b
    if cursor < HALF_WIDTH + t:
        parts.append(box("Roof", (cursor + HALF_WIDTH + t) / 2, y, HALF_WIDTH + t - cursor, t))
    if floor_exit:
        parts.append(ground("Exit", 0, -8.6, 12, 1.2))
    return parts


# The slingshot's picture is 1 x 1.5 units with its pivot midway between the
# fork tips, which are 0.28125 units (36 px) either side of it (design points (28, 34)
# and (100, 34) of its 128 x 192 px, art/SpriteLibrary.h): the bands are tied
# there, so at rest they run straight across to the pouch.
SLING_SIZE = (1.0, 1.5)
FORK_TIP = 0.28125


def slingshot(x, y, speed):
    band = lambda name, oid, bx, order: {
        "id": oid, "name": name, "position": [bx, 0],
        "components": [{"type": "LineRenderer", "positions": [[0, 0], [0, 0]], "startWidth": 0.09,
                        "endWidth": 0.09, "startColor": "#5A3418", "endColor": "#5A3418",
                        "sortingOrder": order}],
    }
    return {
        "name": "Slingshot", "position": [x, y],
        "children": [
            {"id": "rest", "name": "Rig",
             "components": [{"type": "SpriteRenderer", "sprite": "slingshot", "size": list(SLING_SIZE),
                             "sortingOrder": 5}],
             "children": [band("Band front", "bandFront", -FORK_TIP, 21),
                          band("Band back", "bandBack", FORK_TIP, 4)]},
            {"id": "aim", "name": "Aim"},
            {"id": "spring", "name": "Hint spot"},
            {"id": "line", "name": "Preview line",
             "components": [{"type": "LineRenderer", "enabled": False, "startWidth": 0.04, "endWidth": 0.04,
                             "startColor": "#FFFFFF80", "endColor": "#FFFFFF80", "sortingOrder": 16}]},
            {"id": "holder", "name": "Holder",
             "children": [
                 {"id": "pouch", "name": "Pouch",
                  "components": [{
                      "type": "ProjectileDragging", "catapultLineFront": "bandFront",
                      "catapultLineBack": "bandBack", "catapultCenter": "aim", "m_spring": "spring",
                      "spring_1": "spring1", "spring_2": "spring2", "speed": speed, "m_linerender": "line",
                      "layerItem": ["Item"], "parrentTrn": "rest",
                      "sprTextureDrags": ["slingshot", "slingshot"], "sprDraging": "rest"}],
                  "children": [
                      {"id": "spring1", "name": "Spring 1", "position": [-0.16, 0]},
                      {"id": "spring2", "name": "Spring 2", "position": [0.16, 0]},
                  ]},
             ]},
        ],
    }


def _kinds(objects):
    for o in objects:
        for c in o.get("components", []):
            if c["type"] == "ItemController":
                yield c["m_Type_Object"]


_closed_box = arena  # level()'s default; its `arena` keyword hides the name there


def level(number, balls, objects, speed=14, sling=(0, -5.2), is_hint=False, type_level=None, arena=None):
    """A whole level: the arena (`arena`, a list of objects; by default the
    closed box of `arena()`), the objects and the slingshot, all dressed in
    the colours of the level's world (see `dress`). The HUD shows the
    push-block target icon ("BLUE") when push blocks are the only targets."""
    kinds = list(_kinds(objects))
    if type_level is None:
        type_level = "BLUE" if "BLOCK_PUSH" in kinds and "BLOCK_DESTROY" not in kinds else "YELLOW"
    return {
        "version": 1,
        "root": {
            "name": f"Level_{number}",
            "components": [{"type": "LevelController", "numberBall": balls,
                            "numberStar": kinds.count("STAR"), "isHint": is_hint,
                            "type_level": type_level}],
            # Everything but the slingshot goes through dress(): the world's
            # colours and the pictures that make each piece read.
            "children": dress((arena if arena is not None else _closed_box()) + objects, world_of(number))
                        + [slingshot(sling[0], sling[1], speed)],
        },
    }


# ------------------------------------------------------------ the level's look
# What level() adds and changes so that a level reads at a glance: pictures
# only (the Effect layer, no colliders), so play and the solver see exactly
# the objects the level maker placed.

def dress(objects, world):
    """The objects with their pictures: the tracks of sliders, the orbits of
    orbiting objects, chevrons at the exits in walls and roof and a mark on
    the open floor, all painted, like the walls, in `world`'s colours."""
    extra = _tracks(objects) + _orbits(objects) + _exit_marks(objects)
    for o in objects:
        _round_solid(o)
        _filled_polygon(o)
    return [_repaint(o, WORLDS[world]) for o in extra + objects]


def _filled_polygon(obj):
    """A polygon solid drawn only as its outline gets a face under it in the
    outline's colour, so it reads as solid and not as a frame to fly into."""
    comps = obj.get("components", [])
    collider = next((c for c in comps if c["type"] == "PolygonCollider2D" and not c.get("isTrigger")), None)
    if obj.get("tag") != "Item" or not collider or any(c["type"] in ("SpriteRenderer", "PolygonRenderer")
                                                       for c in comps):
        return
    outline = next((c for c in comps if c["type"] == "LineRenderer"), None)
    colour = (outline or {}).get("startColor", "#8A94B8")[:7]
    comps.insert(0, {"type": "PolygonRenderer", "points": [list(p) for p in collider["points"]],
                     "color": colour + "A0", "sortingOrder": (outline or {}).get("sortingOrder", 2)})


def _round_solid(obj):
    """A solid with a round collider drawn as a flat "disc" gets the domed
    bumper picture, so it never reads as a pick-up or a hole."""
    kinds = {c["type"] for c in obj.get("components", [])}
    if obj.get("tag") != "Item" or "CircleCollider2D" not in kinds:
        return
    for c in obj["components"]:
        if c["type"] == "SpriteRenderer" and c.get("sprite") == "disc":
            c["sprite"] = "bumper"


def _repaint(obj, palette):
    """Paints every colour of the first world's palette in `palette`'s
    (keeping any alpha), through the object's children."""
    swap = {WORLDS[0][k].upper(): palette[k] for k in WORLDS[0]}

    def paint(colour):
        if isinstance(colour, str) and colour[:7].upper() in swap:
            return swap[colour[:7].upper()] + colour[7:]
        return colour

    for c in obj.get("components", []):
        for key in ("color", "startColor", "endColor"):
            if key in c:
                c[key] = paint(c[key])
    for child in obj.get("children", []):
        _repaint(child, palette)
    return obj


def _item(obj):
    for c in obj.get("components", []):
        if c["type"] == "ItemController":
            return c
    return None


def _positions(objects):
    """World position of every object with an id (the level's root is at the
    origin; children are placed by their parents' position and rotation)."""
    found = {}

    def walk(objs, origin, turn):
        for o in objs:
            lx, ly = o.get("position", [0, 0])[:2]
            a = math.radians(turn)
            x = origin[0] + lx * math.cos(a) - ly * math.sin(a)
            y = origin[1] + lx * math.sin(a) + ly * math.cos(a)
            if "id" in o:
                found[o["id"]] = (x, y)
            walk(o.get("children", []), (x, y), turn + o.get("rotation", 0))

    walk(objects, (0, 0), 0)
    return found


def _tracks(objects):
    """A groove under every slider, from its start through its waypoints and
    back (the way it travels), with a stop at each turn."""
    where = _positions(objects)
    marks = []
    for o in objects:
        item = _item(o)
        if not item or item.get("m_TypePin") != "PIN_MOVE":
            continue
        points = [tuple(o.get("position", [0, 0])[:2])] + [where[w] for w in item.get("posList", []) if w in where]
        if len(points) < 2:
            continue
        loop = points + [points[0]]
        name = o.get("name", "Slider")
        marks.append(picture(f"{name} track", 0, 0, [_line(loop, 0.2, WORLDS[0]["hole"] + "A0", 1)]))
        marks.append(picture(f"{name} track line", 0, 0, [_line(loop, 0.05, WORLDS[0]["track"] + "C0", 1)]))
        for i, (x, y) in enumerate(points):
            marks.append(picture(f"{name} stop {i}", x, y, [
                {"type": "SpriteRenderer", "sprite": "disc", "size": [0.2, 0.2],
                 "color": WORLDS[0]["track"] + "E0", "sortingOrder": 1}]))
    return marks


def _orbits(objects):
    """The circle each orbiting object's centre runs round its pivot, with
    two chevrons showing which way; objects sharing an orbit share one."""
    where = _positions(objects)
    seen, marks = set(), []
    for o in objects:
        item = _item(o)
        if not item or item.get("m_TypePin") != "PIN_ROTATE" or item.get("pin_rotate_object") not in where:
            continue
        px, py = where[item["pin_rotate_object"]]
        x, y = o.get("position", [0, 0])[:2]
        radius = math.hypot(x - px, y - py)
        clockwise = item.get("clockwise", True)
        key = (round(px, 2), round(py, 2), round(radius, 2), clockwise)
        if radius < 0.3 or key in seen:
            continue
        seen.add(key)
        circle = [(px + radius * math.cos(math.tau * i / 72), py + radius * math.sin(math.tau * i / 72))
                  for i in range(73)]
        name = f"Orbit {len(seen)}"
        marks.append(picture(name, 0, 0, [_line(circle, 0.16, WORLDS[0]["hole"] + "70", 1)]))
        marks.append(picture(f"{name} line", 0, 0, [_line(circle, 0.045, WORLDS[0]["track"] + "B0", 1)]))
        for k, at in enumerate(_open_angles(objects, item["pin_rotate_object"], (px, py), radius)):
            heading = math.degrees(at) + (-90 if clockwise else 90)
            marks.append(picture(f"{name} way {k}", px + radius * math.cos(at), py + radius * math.sin(at), [
                {"type": "SpriteRenderer", "sprite": "chevron", "size": [0.34, 0.34],
                 "color": WORLDS[0]["track"] + "D0", "sortingOrder": 1}], rotation=heading))
    return marks


def _open_angles(objects, pivot_id, centre, radius):
    """Two angles on an orbit, far from the objects that ride it (so its
    chevrons are not hidden under them) and from each other."""
    taken = []
    for o in objects:
        item = _item(o)
        if item and item.get("pin_rotate_object") == pivot_id:
            x, y = o.get("position", [0, 0])[:2]
            if abs(math.hypot(x - centre[0], y - centre[1]) - radius) < 0.3:
                taken.append(math.atan2(y - centre[1], x - centre[0]))

    def gap(a, others):
        return min([abs((a - b + math.pi) % math.tau - math.pi) for b in others] or [math.pi])

    candidates = [math.tau * i / 24 for i in range(24)]
    first = max(candidates, key=lambda a: gap(a, taken))
    second = max(candidates, key=lambda a: min(gap(a, taken), gap(a, [first]) * 0.5))
    return [first, second]


FLOOR = -7.5   # below this the view's floor is open: the ball falls out there


def _exit_marks(objects):
    """Chevrons just inside every exit in a side wall or the roof, pointing
    out, and a fading edge with chevrons along an open floor. Exits drawn
    as pits, or elsewhere inside the arena, get none."""
    marks = []
    for o in objects:
        if o.get("tag") != "Ground" or any(c["type"] == "SpriteRenderer" for c in o.get("components", [])):
            continue
        size = next((c["size"] for c in o["components"] if c["type"] == "BoxCollider2D"), None)
        if not size:
            continue
        x, y = o.get("position", [0, 0])[:2]
        w, h = size
        name = o.get("name", "Exit")
        if y + h / 2 < FLOOR:
            marks.append(picture(f"{name} edge", 0, FLOOR - 0.25, [
                {"type": "SpriteRenderer", "sprite": "gradient_v", "size": [2 * VIEW_EDGE, 1.0],
                 "color": WORLDS[0]["hole"] + "C0", "flipY": True, "sortingOrder": 1}]))
            for i, cx in enumerate((-3.0, -1.5, 0.0, 1.5, 3.0)):
                marks.append(picture(f"{name} way {i}", cx, FLOOR - 0.1, [
                    {"type": "SpriteRenderer", "sprite": "chevron", "size": [0.36, 0.36],
                     "color": WORLDS[0]["track"] + "70", "sortingOrder": 1}], rotation=-90))
        elif y - h / 2 >= TOP - 0.5:
            inner = min(y - h / 2, TOP)
            marks.append(picture(f"{name} way", x, inner - 0.3, [
                {"type": "SpriteRenderer", "sprite": "chevron", "size": [0.4, 0.4],
                 "color": WORLDS[0]["track"] + "C0", "sortingOrder": 1}], rotation=90))
        elif abs(x) + w / 2 >= HALF_WIDTH - 0.1:
            side = 1 if x > 0 else -1
            inner = min(abs(x) - w / 2, HALF_WIDTH)
            marks.append(picture(f"{name} way", side * (inner - 0.3), y, [
                {"type": "SpriteRenderer", "sprite": "chevron", "size": [0.4, 0.4],
                 "color": WORLDS[0]["track"] + "C0", "sortingOrder": 1}], rotation=0 if side > 0 else 180))
    return marks


# --------------------------------------------------------------- more kinds

def direction_of(angle):
    """The unit vector a shot or an arrow at `angle` points along (0 = up)."""
    a = math.radians(angle)
    return (-math.sin(a), math.cos(a))


PUSH_DRAG = 0.8         # a struck push block slows down by itself ...
PUSH_BOUNCINESS = 0.4   # ... and keeps this much of its speed off a wall


def push_block(oid, x, y, size=0.9, speed=6, rotation=0, drag=PUSH_DRAG, bounciness=PUSH_BOUNCINESS):
    """Kinematic until the first hit, then shoved away from the ball at
    `speed`; it counts when it reaches an exit. It slows down as it goes
    (`drag`) and loses speed off walls and other blocks, so a struck block
    comes to rest or leaves within a few seconds (a block that ricochets for
    minutes holds the level's verdict back). Struck by anything but the ball
    it leaves at the speed they met at times `bounciness`."""
    obj = block(oid, "BLOCK_PUSH", x, y, size, size, "block_push", "#2E9BFF", {"speedMove": speed}, rotation)
    for c in obj["components"]:
        if c["type"] == "Rigidbody2D":
            c.update({"linearDrag": drag, "angularDrag": 2 * drag})
        elif c["type"] == "BoxCollider2D":
            c.update({"bounciness": bounciness})
    return obj


def trap(oid, x, y, w=1.6, h=0.4, rotation=0):
    """Swallows the ball that touches it."""
    return block(oid, "BLOCK_TRAP", x, y, w, h, "trap", "#E0457B", rotation=rotation)


def wall_block(oid, x, y, w, h, rotation=0, fields=None, colour="#8A94B8"):
    """An impassable block: a mirror that may turn, move, orbit or spin."""
    return block(oid, "BLOCK_IMPASSABLE", x, y, w, h, "block_impassable", colour, fields, rotation)


def turning_block(oid, x, y, w, h, angles):
    """An impassable block that turns to its next angle each time a ball
    strikes it, and stays at the last. A hinge with turn arrows on its
    centre (pointing the way of its first turn) tells it from a mirror."""
    obj = wall_block(oid, x, y, w, h, rotation=angles[0],
                     fields={"isChangedDirectionWhenBallCollision": True, "angleRotate": angles},
                     colour="#B08AE0")
    turn = ((angles[1] - angles[0] + 180) % 360) - 180 if len(angles) > 1 else 0
    mark = min(0.62, max(w, h) * 0.8)
    obj["children"] = [picture("Hinge", 0, 0, [
        {"type": "SpriteRenderer", "sprite": "hinge_turn", "size": [mark, mark], "sortingOrder": 6,
         "flipX": turn > 0}])]
    return obj


def pinned_block(oid, x, y, w, h, pin, frozen=False, speed_rotate=2, rotation=0):
    """An impassable block on a hinge at `pin` (local to the block). A frozen
    one never moves; otherwise the first hit sets it spinning and it keeps
    spinning at `speed_rotate`."""
    obj = wall_block(oid, x, y, w, h, rotation=rotation,
                     fields={"m_TypePin": "PIN", "freezePin": frozen, "speedRotate": speed_rotate,
                             "pin_object": f"{oid}_pin"})
    obj["components"].insert(2, {"type": "HingeJoint2D", "anchor": list(pin)})
    # A lock on a frozen pin, chasing arrows round one that spins: the two
    # must never look alike.
    sprite, size = ("pin_locked", 0.42) if frozen else ("pin_spin", 0.62)
    obj["children"] = [{
        "id": f"{oid}_pin", "name": "Pin", "active": False, "position": list(pin),
        "components": [{"type": "SpriteRenderer", "sprite": sprite, "size": [size, size], "sortingOrder": 6}],
    }]
    return obj


def orbiting(obj, pivot, speed_rotate=1, clockwise=True):
    """Sets a non-turning object orbiting `pivot` (a world point) at
    36 × `speed_rotate` degrees per second; returns the object and its pivot."""
    pivot_id = f"{obj['id']}_pivot"
    for c in obj["components"]:
        if c["type"] == "ItemController":
            c.update({"m_TypePin": "PIN_ROTATE", "pin_rotate_object": pivot_id, "speedRotate": speed_rotate,
                      "clockwise": clockwise})
    centre = {
        "id": pivot_id, "name": f"Pivot {obj['id']}", "active": False, "position": list(pivot),
        "components": [{"type": "SpriteRenderer", "sprite": "pin", "size": [0.3, 0.3], "sortingOrder": 6}],
    }
    return [obj, centre]


def _arrow(oid, distance=0.55, alpha="FF"):
    """An arrow `distance` ahead along its parent's up axis, pointing that way
    (the picture points along +x)."""
    return {
        "id": oid, "name": "Arrow", "position": [0, distance], "rotation": 90,
        "components": [{"type": "SpriteRenderer", "sprite": "arrow", "size": [0.5, 0.25],
                        "color": "#FFFFFF" + alpha, "sortingOrder": 5}],
    }


def _arrow_holder(oid, distance, alpha):
    """An arrow that points the way its holder is turned: the holder's
    rotation is set by the game (the coming directions of a turning ball)."""
    return {"id": oid, "name": "Direction", "children": [_arrow(f"{oid}_tip", distance, alpha)]}


def extra_ball(oid, x, y, angle, speed):
    """Releases one more ball, at `speed` towards `angle`, from the first ball
    that flies through it; the flying ball goes on."""
    return {
        "id": oid, "name": f"Extra ball {oid}", "layer": "Pickup", "position": [x, y], "rotation": angle,
        "components": [
            {"type": "SpriteRenderer", "sprite": "extra_ball", "size": [0.6, 0.6], "sortingOrder": 4},
            {"type": "CircleCollider2D", "radius": 0.4, "isTrigger": True},
            {"type": "ItemController", "m_Type_Object": "EXTRA_BALL", "speedMove": speed,
             "sprite_arrow": f"{oid}_arrow", "extra_ball_sprite": oid, "circleExtraBall": oid},
        ],
        "children": [_arrow(f"{oid}_arrow")],
    }


def direction_ball(oid, x, y, angles, speed, turning=False):
    """Catches a flying ball and re-launches it from its centre towards its
    arrow (`angles[0]`). A turning one turns to the next angle after each
    catch and vanishes after the last."""
    fields = {"type": "ItemController", "m_Type_Object": "DIRECTION_BALL", "speedMove": speed,
              "sprite_arrow": f"{oid}_arrow"}
    objects = []
    if turning:
        fields.update({"isChangedDirectionWhenBallCollision": True, "angleRotate": angles,
                       "objDirectionArrow": f"{oid}_ahead"})
        # The next two directions, faint, beside the ball.
        objects.append({
            "id": f"{oid}_ahead", "name": "Coming directions", "active": False, "position": [x, y],
            "children": [_arrow_holder(f"{oid}_next0", 0.8, "60"), _arrow_holder(f"{oid}_next1", 0.8, "60")],
        })
    objects.insert(0, {
        "id": oid, "name": f"Direction ball {oid}", "layer": "Pickup", "position": [x, y], "rotation": angles[0],
        "components": [
            {"type": "SpriteRenderer", "sprite": "ball", "size": [0.6, 0.6], "color": "#5CC8FF", "sortingOrder": 4},
            {"type": "CircleCollider2D", "radius": 0.4, "isTrigger": True},
            fields,
        ],
        "children": [_arrow(f"{oid}_arrow")],
    })
    return objects


# ------------------------------------------------------------ planned paths

BALL_RADIUS = 0.2
# The lines the ball's centre bounces on at the arena's rim.
RIGHT_FACE = ("x", HALF_WIDTH - BALL_RADIUS)
LEFT_FACE = ("x", -HALF_WIDTH + BALL_RADIUS)
ROOF_FACE = ("y", TOP - BALL_RADIUS)


def heading_of(dx, dy):
    """The angle (degrees, 0 = up, counter-clockwise) of a direction."""
    return math.degrees(math.atan2(-dx, dy))


class PlannedShot:
    """The path of the ball's centre from `start` at `angle`, planned leg by
    leg, so a level can put its mirrors, targets, stars and gaps on the shot
    it is built around: `bounce` on a rim face (such as RIGHT_FACE),
    `mirror` after so many units (it returns the block that turns the ball
    to a new heading), `catch` in a direction ball, `fly` on. `at` names a
    point of the path so far."""

    def __init__(self, start, angle):
        self.points = [tuple(start)]
        self.dx, self.dy = direction_of(angle)

    @property
    def end(self):
        return self.points[-1]

    @property
    def heading(self):
        return heading_of(self.dx, self.dy)

    def fly(self, length):
        x, y = self.end
        self.points.append((x + self.dx * length, y + self.dy * length))
        return self

    def bounce(self, face):
        """Flies on to a rim face (("x", value) or ("y", value)) and off it."""
        x, y = self.end
        axis, value = face
        t = (value - x) / self.dx if axis == "x" and self.dx else (value - y) / self.dy if self.dy else -1
        if t <= 0:
            raise ValueError(f"the shot heading {self.heading:.1f} never reaches {axis} = {value}")
        self.fly(t)
        if axis == "x":
            self.dx = -self.dx
        else:
            self.dy = -self.dy
        return self

    def turn(self, heading):
        self.dx, self.dy = direction_of(heading)
        return self

    def mirror(self, oid, length, heading, size=1.4, thickness=0.3, make=None):
        """Flies `length` on to a mirror that turns the ball to `heading`;
        returns the mirror (`make(oid, x, y, w, h, rotation)`, by default an
        impassable block)."""
        self.fly(length)
        ux, uy = self.dx, self.dy
        vx, vy = direction_of(heading)
        nx, ny = vx - ux, vy - uy
        n = math.hypot(nx, ny)
        nx, ny = nx / n, ny / n
        x, y = self.end
        d = BALL_RADIUS + thickness / 2
        self.turn(heading)
        make = make or wall_block
        return make(oid, x - nx * d, y - ny * d, size, thickness, heading_of(nx, ny))

    def mirror_at(self, centre, heading, thickness=0.3):
        """Flies on to the face of a mirror centred at `centre` turned so it
        sends the ball to `heading`; returns that mirror's rotation (a
        turning door's next angle, say)."""
        ux, uy = self.dx, self.dy
        vx, vy = direction_of(heading)
        nx, ny = vx - ux, vy - uy
        n = math.hypot(nx, ny)
        nx, ny = nx / n, ny / n
        d = BALL_RADIUS + thickness / 2
        x, y = self.end
        t = ((centre[0] + nx * d - x) * nx + (centre[1] + ny * d - y) * ny) / (ux * nx + uy * ny)
        self.fly(t).turn(heading)
        return heading_of(nx, ny)

    def at(self, leg, fraction, offset=0.0):
        """A point `fraction` of the way along leg `leg`, `offset` units to
        the left of the flight; and the leg's heading."""
        (x0, y0), (x1, y1) = self.points[leg], self.points[leg + 1]
        dx, dy = x1 - x0, y1 - y0
        n = math.hypot(dx, dy)
        ux, uy = dx / n, dy / n
        return (x0 + dx * fraction - uy * offset, y0 + dy * fraction + ux * offset), heading_of(ux, uy)


# ------------------------------------------------- pieces placed on a planned shot

RIM_LOW = -7.0   # shot_rim's spans start here: below it a miss falls out of the open floor


def shot_rim(shot, style="trap", keep=1.2, skip=()):
    """The rim for a planned shot: plain wall `keep` units either side of
    each point where it banks on the rim, `style` ("trap" or "hole")
    everywhere else (but the sides named in `skip`)."""
    hits = {"left": [], "right": [], "roof": []}
    for x, y in shot.points[1:]:
        if abs(x - LEFT_FACE[1]) < 1e-6:
            hits["left"].append(y)
        elif abs(x - RIGHT_FACE[1]) < 1e-6:
            hits["right"].append(y)
        elif abs(y - ROOF_FACE[1]) < 1e-6:
            hits["roof"].append(x)
    spans = {}
    for side, lo, hi in (("left", RIM_LOW, 6.0), ("right", RIM_LOW, 6.0), ("roof", -4.3, 4.3)):
        if side in skip:
            continue
        cuts, cursor = [], lo
        for c in sorted(hits[side]):
            a, b = max(lo, c - keep), min(hi, c + keep)
            if a > cursor + 0.3:
                cuts.append((style, cursor, a))
            cursor = max(cursor, b)
        if hi > cursor + 0.3:
            cuts.append((style, cursor, hi))
        spans[side] = cuts
    return rim(**spans)


def stars_on(shot, places):
    """Stars at (leg, fraction, offset) along the shot."""
    return [star(f"s{i + 1}", *shot.at(*p)[0]) for i, p in enumerate(places)]


def end_target(shot, oid, width, depth=0.45, tilt=0):
    """A target across the end of the shot's last leg, square to it or
    turned by `tilt` (so the ball does not come straight back)."""
    (x, y), heading = shot.at(len(shot.points) - 2, 1.0)
    dx, dy = direction_of(heading)
    d = BALL_RADIUS + depth / 2
    return target(oid, x + dx * d, y + dy * d, width, depth, rotation=heading + tilt)


def trap_gap(shot, leg, fraction, width, oid="g", length=1.4):
    """Two traps across the shot with a gap of `width` the ball's centre
    passes through the middle of."""
    parts = []
    for i, side in enumerate((-1, 1)):
        (x, y), h = shot.at(leg, fraction, side * (width / 2 + length / 2))
        parts.append(trap(f"{oid}{i}", x, y, length, 0.3, rotation=h))
    return parts


def screen(a, b, length=1.6, name="Screen", t=0.3):
    """A wall square across the line from a to b, halfway: the straight shot
    is not the way."""
    x, y = (a[0] + b[0]) / 2, (a[1] + b[1]) / 2
    return box(name, x, y, length, t, rotation=heading_of(b[0] - a[0], b[1] - a[1]))


def door_twice(shot, oid, length, out_heading, back_face, final_heading, size=2.4, t=0.3):
    """The door one ball strikes twice: `length` on, it sends the ball to
    `out_heading`, square onto `back_face`; the ball comes straight back,
    meets the door turned to its second angle and leaves at
    `final_heading`. The first strike is off the door's middle so that the
    second one is on it. Returns the door."""
    shot.fly(length)
    ux, uy = shot.dx, shot.dy
    vx, vy = direction_of(out_heading)
    wx, wy = direction_of(final_heading)
    n1 = _unit(vx - ux, vy - uy)
    n2 = _unit(wx + vx, wy + vy)
    t1, t2 = (n1[1], -n1[0]), (n2[1], -n2[0])
    d = BALL_RADIUS + t / 2
    dot = lambda a, b: a[0] * b[0] + a[1] * b[1]
    back = d * (dot(n1, n2) - 1) / dot((vx, vy), n2)   # the return leg ends this far short of the first strike
    o = -(d * dot(n1, t2) - back * dot((vx, vy), t2)) / dot(t1, t2)
    o = max(-size / 2 + 0.35, min(size / 2 - 0.35, o))
    px, py = shot.end
    cx, cy = px - n1[0] * d + t1[0] * o, py - n1[1] * d + t1[1] * o
    shot.turn(out_heading).bounce(back_face)
    # where the returning centre line meets the turned door's face
    fx, fy = cx + n2[0] * d, cy + n2[1] * d
    s = ((fx - shot.end[0]) * n2[0] + (fy - shot.end[1]) * n2[1]) / (-vx * n2[0] - vy * n2[1])
    shot.fly(s).turn(final_heading)
    return turning_block(oid, cx, cy, size, t, [heading_of(*n1), heading_of(*n2)])


def _unit(x, y):
    n = math.hypot(x, y)
    return x / n, y / n


def sliding_trap(shot, cross, oid="x9"):
    """A trap sliding to and fro across leg `leg` of the shot, `fraction` of
    the way along it, `travel` units from end to end at `speed`: the shot
    gets through while it is off to one side (most of the time)."""
    if not cross:
        return []
    leg, fraction, travel, speed = cross
    (x0, y0), h = shot.at(leg, fraction, -travel / 2)
    (x1, y1), _ = shot.at(leg, fraction, travel / 2)
    return [moving(trap(oid, x0, y0, 0.6, 0.3, rotation=h), [f"{oid}_w"], speed), waypoint(f"{oid}_w", x1, y1)]


# ------------------------------------------------------------ arena pieces

WALL_BOTTOM = -7.5   # the side walls' lower end: below it the floor is open
WALL_T = 0.4         # the walls' thickness


def _spans(lo, hi, gaps):
    """The pieces of [lo, hi] left between the (sorted) gaps."""
    pieces, at = [], lo
    for a, b in sorted(gaps):
        if a > at:
            pieces.append((at, a))
        at = max(at, b)
    if hi > at:
        pieces.append((at, hi))
    return pieces


def open_arena(left=(), right=(), roof=(), floor=True):
    """Side walls and a roof with gaps the ball leaves through: `left` and
    `right` are (low y, high y) gaps in the side walls, `roof` (left x,
    right x) gaps in the roof. Each gap holds an exit just outside the
    arena's face, so a shot that misses through it ends at once instead of
    zig-zagging on; a dark mouth with lit lips shows the way out (level()
    adds the chevrons). `floor` keeps the open floor's exit."""
    parts = []
    lip = lambda name, a, b: picture(name, 0, 0, [_line([a, b], 0.07, WORLDS[0]["rim"], 4)])
    for side, gaps, name in ((-1, left, "left"), (1, right, "right")):
        x = side * (HALF_WIDTH + WALL_T / 2)
        for a, b in _spans(WALL_BOTTOM, TOP + WALL_T, gaps):
            parts.append(box(f"Wall {name} {a:g}", x, (a + b) / 2, WALL_T, b - a))
        for a, b in gaps:
            label = f"Exit {name} {a:g}"
            parts.append(ground(label, side * (HALF_WIDTH + 0.5), (a + b) / 2, 1.0, b - a))
            parts.append(shade(f"{label} mouth", x, (a + b) / 2, WALL_T, b - a, order=1))
            parts += [lip(f"{label} lip {i}", [side * HALF_WIDTH, y], [side * VIEW_EDGE, y])
                      for i, y in enumerate((a, b)) if WALL_BOTTOM < y < TOP + WALL_T]
    edge = HALF_WIDTH + WALL_T
    for a, b in _spans(-edge, edge, roof):
        parts.append(box(f"Roof {a:g}", (a + b) / 2, TOP + WALL_T / 2, b - a, WALL_T))
    for a, b in roof:
        label = f"Exit roof {a:g}"
        parts.append(ground(label, (a + b) / 2, TOP + 0.5, b - a, 1.0))
        parts.append(shade(f"{label} mouth", (a + b) / 2, TOP + WALL_T / 2, b - a, WALL_T, order=1))
        parts += [lip(f"{label} lip {i}", [x, TOP], [x, TOP + WALL_T])
                  for i, x in enumerate((a, b)) if -edge < x < edge]
    if floor:
        parts.append(ground("Exit", 0, -8.6, 12, 1.2))
    return parts


def bumper(name, x, y, radius=0.5, colour="#8A94B8"):
    """A round, fixed bumper: the ball leaves it along the normal of the
    point it strikes, so a small change of aim turns into a wide change of
    way out."""
    return {
        "name": name, "tag": "Item", "layer": "Item", "position": [x, y],
        "components": [
            {"type": "SpriteRenderer", "sprite": "disc", "size": [2 * radius, 2 * radius], "color": colour,
             "sortingOrder": 2},
            {"type": "CircleCollider2D", "radius": radius, "friction": 0, "bounciness": 1},
        ],
    }


def wedge(name, x, y, points, colour="#8A94B8"):
    """A fixed wedge: a solid polygon (3 to 8 `points`, local to (x, y),
    counter-clockwise) with slanted faces a box cannot give, outlined so
    its faces read at a glance."""
    loop = list(points) + [points[0]]
    return {
        "name": name, "tag": "Item", "layer": "Item", "position": [x, y],
        "components": [
            _line(loop, 0.14, colour, 2, world=False),
            {"type": "PolygonCollider2D", "points": [list(p) for p in points], "friction": 0, "bounciness": 1},
        ],
    }
