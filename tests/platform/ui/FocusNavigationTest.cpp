/*
 * Drives keyboard style navigation over buttons, a toggle, a dialog and a scrolling list, and
 * checks which control ends up with the focus. An action is queued on the engine's input and takes
 * effect when a frame runs; the event system then reports the focused object, whose name the tests
 * compare. Callbacks count the presses, so a test can tell moving the focus from pressing what has
 * it. The ring test follows the same focus one step further, to the geometry that the UI renderer
 * sends to a recording device.
 */
#include <gtest/gtest.h>

#include "RecordingRenderDevice.h"
#include "UiTestScene.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiRenderer.h"

using namespace engine;
using namespace engine::testing;

namespace {

using A = NavigationAction;

// Four buttons in a 2 x 2 grid, made row by row:
//     A  B
//     C  D
struct GridMenu : UiTestScene {
    // Indexed 0 to 3 for A, B, C, D, and clicks uses the same index.
    Button* buttons[4] = {};
    int clicks[4] = {};

    GridMenu() {
        // Bottom-left corners in canvas units with y up, so the row at 1000 is the upper one. B,
        // for example, covers 400..600 x 1000..1100.
        const Vec2 at[4] = {{100, 1000}, {400, 1000}, {100, 700}, {400, 700}};
        const char* names[4] = {"A", "B", "C", "D"};
        for (int i = 0; i < 4; ++i) {
            // The callback keeps this and a copy of i, so the menu has to stay where it was built:
            // a copy of it would have buttons that count into the original.
            buttons[i] =
                &UiFactory::CreateButton(root(), names[i], names[i], [this, i] { ++clicks[i]; });
            PlaceAt(*buttons[i]->GetComponent<RectTransform>(), at[i], {200, 100});
        }
        Frame();
    }

    // One action and one frame. A test that needs two actions in the same frame queues them on the
    // input itself.
    void Nav(A action) {
        engine.input().OnNavigation(action);
        Frame();
    }
    std::string Focused() const {
        GameObject* o = events->focusedObject();
        return o ? o->name() : "none";
    }
};

}  // namespace

TEST(FocusNavigation, ArrowsMoveToTheNearestControlThatWayAndStopAtTheEdge) {
    struct Case {
        const char* from;
        A action;
        const char* to;
    };
    // The first six cases have a neighbour in the direction asked for. The last four push A and D
    // against the outer edges, where the focus must stay put and not wrap.
    const Case cases[] = {
        {"A", A::Right, "B"}, {"A", A::Down, "C"},  {"D", A::Up, "B"},   {"D", A::Left, "C"},
        {"B", A::Down, "D"},  {"C", A::Right, "D"}, {"A", A::Left, "A"}, {"A", A::Up, "A"},
        {"D", A::Right, "D"}, {"D", A::Down, "D"},
    };
    for (const Case& c : cases) {
        GridMenu menu;
        for (Button* b : menu.buttons)
            if (b->gameObject().name() == c.from) {
                // If the focus were refused, the move would start from nowhere and the case would
                // prove nothing, so the test stops here.
                ASSERT_TRUE(menu.events->SetFocus(b));
            }
        menu.Nav(c.action);
        EXPECT_EQ(menu.Focused(), c.to)
            << "from " << c.from << " by action " << static_cast<int>(c.action);
    }
}

TEST(FocusNavigation, NothingHasFocusUntilAKeyIsUsedAndThePointerTakesItAway) {
    GridMenu menu;
    EXPECT_EQ(menu.Focused(), "none");
    menu.Nav(A::Down);  // the first key only shows where the focus is
    EXPECT_EQ(menu.Focused(), "A");
    // Only this second key moves, from A to C below it.
    menu.Nav(A::Down);
    EXPECT_EQ(menu.Focused(), "C");

    menu.Tap({450, 1050});  // B, by mouse: clicks as before, and the ring goes
    EXPECT_EQ(menu.clicks[1], 1);
    EXPECT_EQ(menu.Focused(), "none");

    menu.Nav(A::Submit);  // with no focus, Enter focuses and presses nothing
    EXPECT_EQ(menu.Focused(), "A");
    EXPECT_EQ(menu.clicks[0], 0);
}

TEST(FocusNavigation, TabCyclesInDrawingOrderBothWays) {
    GridMenu menu;
    std::string seen;
    // Five steps over four buttons: the first gives A the focus, and the fifth shows the wrap from
    // D to A.
    for (int i = 0; i < 5; ++i) {
        menu.Nav(A::Next);
        seen += menu.Focused();
    }
    EXPECT_EQ(seen, "ABCDA");
    // Back from A to D, which wraps the other way, and then to C.
    menu.Nav(A::Previous);
    menu.Nav(A::Previous);
    EXPECT_EQ(menu.Focused(), "C");
}

TEST(FocusNavigation, EnterPressesTheFocusedControlOnly) {
    GridMenu menu;
    menu.events->SetFocus(menu.buttons[3]);
    // Two keys in one frame both count, in order: move, then press.
    menu.engine.input().OnNavigation(A::Left);
    // Presses C and not D, because the Left queued before it has moved the focus by then.
    menu.engine.input().OnNavigation(A::Submit);
    menu.Frame();
    EXPECT_EQ(menu.clicks[2], 1);
    EXPECT_EQ(menu.clicks[0] + menu.clicks[1] + menu.clicks[3], 0);

    // Starts off, so being on after a single Submit shows that the key reached the toggle.
    Toggle& sound = UiFactory::CreateToggle(menu.root(), "sound", false);
    PlaceAt(*sound.GetComponent<RectTransform>(), {100, 400}, {200, 100});
    menu.events->SetFocus(&sound);
    menu.Nav(A::Submit);
    EXPECT_TRUE(sound.isOn());
}

TEST(FocusNavigation, HiddenAndDisabledControlsAreSkippedAndTheFocusLeavesThem) {
    GridMenu menu;
    menu.buttons[1]->gameObject().SetActive(false);  // B hidden
    menu.buttons[2]->interactable = false;           // C disabled
    menu.Nav(A::Next);
    // The first Next gives A the focus and this one goes straight to D.
    menu.Nav(A::Next);
    EXPECT_EQ(menu.Focused(), "D") << "B and C are not in the tab order";
    menu.events->SetFocus(menu.buttons[0]);
    menu.Nav(A::Right);
    EXPECT_EQ(menu.Focused(), "D") << "B is hidden: the control that way is D, below it";
    menu.events->SetFocus(menu.buttons[0]);
    menu.Nav(A::Down);
    EXPECT_EQ(menu.Focused(), "D") << "C is skipped for the next control down";
    // Disabled controls refuse the focus even when asked for directly, and the return value says
    // so.
    EXPECT_FALSE(menu.events->SetFocus(menu.buttons[2]));

    // The focused control goes: its nearest neighbour takes the focus, and
    // Enter never presses a hidden button.
    menu.buttons[3]->gameObject().SetActive(false);
    // Arrives in the same frame in which D is found hidden. The focus has to move before the key
    // is handled, so the press goes to A, the only control left.
    menu.Nav(A::Submit);
    EXPECT_EQ(menu.Focused(), "A");
    EXPECT_EQ(menu.clicks[3], 0);
    EXPECT_EQ(menu.clicks[0], 1);

    menu.buttons[0]->gameObject().SetActive(false);  // the last one goes too
    menu.Frame();
    EXPECT_EQ(menu.Focused(), "none");
    // No key is pressed here. Having lost its last control, the focus waits and settles on the
    // next one to appear.
    menu.buttons[1]->gameObject().SetActive(true);  // as the next screen comes in
    menu.Frame();
    EXPECT_EQ(menu.Focused(), "B") << "the first control to come takes the waiting focus";

    // C is made usable before B is destroyed, so that the focus has somewhere to go.
    menu.buttons[2]->interactable = true;
    menu.engine.Destroy(menu.buttons[1]->gameObject());
    menu.Frames(2);
    EXPECT_EQ(menu.Focused(), "C") << "a destroyed control hands the focus on too";
}

TEST(FocusNavigation, ADialogOverTheMenuKeepsTheFocusToItself) {
    GridMenu menu;
    menu.events->SetFocus(menu.buttons[0]);
    RectTransform& dialogRect = UiFactory::CreateElement(menu.root(), "dialog");
    // Fills the 1080 x 1920 canvas from its corner, so the positions of the buttons inside are
    // canvas positions too.
    PlaceAt(dialogRect, {0, 0}, {1080, 1920});
    GameObject& dialog = dialogRect.gameObject();
    dialog.AddComponent<CanvasGroup>();
    int yes = 0, no = 0;
    Button& yesButton = UiFactory::CreateButton(dialog.transform(), "yes", "Yes", [&] { ++yes; });
    PlaceAt(*yesButton.GetComponent<RectTransform>(), {100, 300}, {200, 100});
    Button& noButton = UiFactory::CreateButton(dialog.transform(), "no", "No", [&] { ++no; });
    PlaceAt(*noButton.GetComponent<RectTransform>(), {400, 300}, {200, 100});

    // SetFocus is not called for the dialog; a frame is enough to take the focus from A, which is
    // still visible.
    menu.Frame();
    EXPECT_EQ(menu.Focused(), "yes") << "the focus moved into the dialog";
    std::string seen;
    for (int i = 0; i < 3; ++i) {
        menu.Nav(A::Next);
        seen += menu.Focused() + " ";
    }
    EXPECT_EQ(seen, "no yes no ");
    // D and B both lie straight above the no button, which makes this the direction where the
    // focus could escape.
    menu.Nav(A::Up);
    EXPECT_EQ(menu.Focused(), "no") << "the menu's B above is out of reach";

    // The focus was on no, at x 400 and y 300. D, at x 400 and y 700, is the closest menu button
    // to it.
    dialog.SetActive(false);
    menu.Frame();
    EXPECT_EQ(menu.Focused(), "D") << "back in the menu, at the control nearest the dialog's";
}

TEST(FocusNavigation, TheRendererDrawsARingRoundTheFocusedControlOnly) {
    GridMenu menu;
    RecordingRenderDevice device{540, 960};
    UiRenderer renderer{device};
    // Renders one frame and returns the draws taken for a focus ring: no texture and exactly eight
    // quads. The filter depends on how the ring is built and must change with it. The list is
    // cleared so that the next call sees only its own draws.
    auto flatDraws = [&] {
        renderer.Draw(menu.engine, {0, 0, 540, 960});
        std::vector<RecordingRenderDevice::Draw> ring;
        for (const auto& d : device.draws)
            if (d.texture == 0 && d.quadCount() == 8) ring.push_back(d);
        device.draws.clear();
        return ring;
    };
    EXPECT_TRUE(flatDraws().empty());

    menu.events->SetFocus(menu.buttons[3]);  // D: canvas (400..600, 700..800)
    const auto ring = flatDraws();
    // Must hold before ring[0] is read.
    ASSERT_EQ(ring.size(), 1u);
    float x0, y0, x1, y1;
    ring[0].Bounds(x0, y0, x1, y1);
    // Half a pixel per canvas unit; canvas y up, pixels y down; 24 units out.
    EXPECT_NEAR(x0, 188, 1);
    // D spans 400..600 across, 376..624 with the ring, which is 188..312 in pixels. Upwards,
    // 700..800 becomes 676..824, or 548..622 in pixels counted from the top.
    EXPECT_NEAR(x1, 312, 1);
    EXPECT_NEAR(y0, (1920 - 824) / 2, 1);
    EXPECT_NEAR(y1, (1920 - 676) / 2, 1);
}

TEST(FocusNavigation, AControlScrolledOutOfAListIsReachedAndScrolledIntoView) {
    UiTestScene scene;
    // An 800 x 1000 viewport over a 3000-unit column of ten 200-unit buttons,
    // 300 apart; the first three show.
    ScrollRect& scroll =
        UiFactory::CreateScrollView(scene.root(), "list", true, false, {800, 1000});
    scroll.movementType = MovementType::Clamped;
    RectTransform& content = *scroll.content.Get();
    content.SetSizeDelta({0, 3000});
    for (int i = 0; i < 10; ++i) {
        Button& b = UiFactory::CreateButton(content.transform(), "row" + std::to_string(i), "", {});
        // Row i has its bottom at 3000 - 300(i + 1) + 50: row0 takes 2750..2950 of the content and
        // row3 takes 1850..2050.
        PlaceAt(*b.GetComponent<RectTransform>(), {100, 3000 - 300.0f * (i + 1) + 50}, {200, 200});
    }
    scene.Frame();
    // A frame for every action, so each move starts from the scroll position that the one before
    // it left.
    auto nav = [&](A action, int times) {
        for (int i = 0; i < times; ++i) {
            scene.engine.input().OnNavigation(action);
            scene.Frame();
        }
    };
    auto scrolled = [&] { return content.effectiveAnchoredPosition().y; };

    nav(A::Down, 4);  // row0, then down to row3, which was out of view
    ASSERT_NE(scene.events->focusedObject(), nullptr);
    EXPECT_EQ(scene.events->focusedObject()->name(), "row3");
    // Its bottom (1850 in the content) a quarter of its height above the
    // viewport's bottom (2000 before scrolling).
    EXPECT_NEAR(scrolled(), 200, 0.5f);
    // Six moves reach row9 and the rest have nowhere to go. The scroll cannot exceed 3000 - 1000 =
    // 2000.
    nav(A::Down, 20);  // to the end, never past it
    EXPECT_EQ(scene.events->focusedObject()->name(), "row9");
    EXPECT_NEAR(scrolled(), 2000, 0.5f) << "the content's bottom end, clamped";
    nav(A::Next, 1);  // wraps to the top
    EXPECT_EQ(scene.events->focusedObject()->name(), "row0");
    EXPECT_NEAR(scrolled(), 0, 0.5f);
}
