/*
 * Sends pointer input to a running engine and checks who gets a press, the UI or the game behind
 * it. Two answers of the event system are kept apart: whether the pointer is over a UI object at
 * the moment, and whether the UI holds the press that is under way. A typical test places a button
 * at known canvas coordinates, presses, moves and releases at points inside or outside it, and
 * compares those answers with a counter that the button's callback raises. The order of the steps
 * matters: what is true of a held pointer is read before the release, the clicks after it.
 */
#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Mask.h"
#include "platform/ui/UiImage.h"

using namespace engine;
using namespace engine::testing;

namespace {

// What the playfield would see: created before the UI, so the event system's
// own place in the update order cannot be what makes it work.
class PlayfieldProbe : public Component {
    KV_COMPONENT(PlayfieldProbe)
  public:
    // Counts every press, over the UI or not, so pressesOverUi can only be equal to it or smaller.
    int pressesSeen = 0;
    int pressesOverUi = 0;
    // Like capturedWhileHeld, this is only ever set to true here, so a test has to clear it before
    // the next press.
    bool fixedSawPressOverUi = false;
    bool capturedWhileHeld = false;

    // Runs only in frames long enough to contain a fixed step, so a test that reads the flag must
    // make its frames long enough.
    void FixedUpdate() override {
        if (engine().input().GetPointerDown() && Events()->IsPointerOverGameObject())
            fixedSawPressOverUi = true;
    }
    void Update() override {
        if (engine().input().GetPointerDown()) {
            ++pressesSeen;
            if (Events()->IsPointerOverGameObject()) ++pressesOverUi;
        }
        if (engine().input().GetPointer() && Events()->IsPointerCapturedByUi())
            capturedWhileHeld = true;
    }
    // Looked up on each call, as the probe exists before the event system does. The callers
    // dereference the result, so an active, enabled event system must exist whenever the pointer
    // goes down.
    EventSystem* Events() const { return EventSystem::Find(engine()); }
};

Button& MakeButton(UiTestScene& scene, Transform& parent, Vec2 bottomLeft, int& clicks,
                   const char* name = "button") {
    // The callback holds a reference to the caller's counter, which must stay alive for as long as
    // the button can be clicked.
    Button& b = UiFactory::CreateButton(parent, name, "OK", [&clicks] { ++clicks; });
    // With bottomLeft {100, 100} the button covers x 100..300 and y 100..200, so the point {150,
    // 150} is on it and {800, 1500} is not.
    PlaceAt(*b.GetComponent<RectTransform>(), bottomLeft, {200, 100});
    return b;
}

}  // namespace

TEST(EventSystem, APressOnAControlIsTheUisBeforeAnyGameUpdateRuns) {
    Engine engine;
    engine.SetScreenSize(540, 960);
    auto& probe = engine.CreateGameObject("playfield").AddComponent<PlayfieldProbe>();
    Canvas& canvas = UiFactory::CreateCanvas(engine);
    UiFactory::CreateEventSystem(engine);
    int clicks = 0;
    Button& button = UiFactory::CreateButton(canvas.transform(), "button", "OK", [&] { ++clicks; });
    PlaceAt(*button.GetComponent<RectTransform>(), {100, 100}, {200, 100});
    engine.RunFrame(1.0 / 60);

    // Press and release go into separate frames, so the probe's Update sees the pointer go down in
    // one frame and still held in it. The input takes screen pixels, hence the conversion from
    // canvas units.
    auto press = [&](Vec2 at) {
        engine.input().OnPointerDown(canvas.CanvasToScreen(at));
        engine.RunFrame(0.03);  // long enough for a fixed step too
        engine.input().OnPointerUp(canvas.CanvasToScreen(at));
        engine.RunFrame(0.03);
    };
    press({150, 150});  // on the button
    EXPECT_EQ(probe.pressesSeen, 1);
    EXPECT_EQ(probe.pressesOverUi, 1);
    EXPECT_TRUE(probe.fixedSawPressOverUi);
    EXPECT_TRUE(probe.capturedWhileHeld);
    EXPECT_EQ(clicks, 1);

    // The flags would keep their values from the first press. The counters run on instead, which
    // is why the second press expects 2 seen and still 1 over the UI.
    probe.capturedWhileHeld = false;
    probe.fixedSawPressOverUi = false;
    press({700, 900});  // the playfield
    EXPECT_EQ(probe.pressesSeen, 2);
    EXPECT_EQ(probe.pressesOverUi, 1);
    EXPECT_FALSE(probe.capturedWhileHeld);
    EXPECT_FALSE(probe.fixedSawPressOverUi);
}

TEST(EventSystem, APressThatStartsOnAControlStaysTheUisWhereverItGoes) {
    UiTestScene scene;
    int clicks = 0;
    MakeButton(scene, scene.root(), {100, 100}, clicks);
    scene.Press({150, 150});
    // Leaves the button with the pointer still down. The hover answer follows the pointer, while
    // the capture stays with the control where the press began.
    scene.Move({800, 1500});
    EXPECT_FALSE(scene.events->IsPointerOverGameObject());
    EXPECT_TRUE(scene.events->IsPointerCapturedByUi());
    scene.Release({800, 1500});
    EXPECT_TRUE(scene.events->IsPointerCapturedByUi()) << "through the frame of the release";
    // The capture outlasts the release by design of the test above, and one more frame without
    // input ends it.
    scene.Frame();
    EXPECT_FALSE(scene.events->IsPointerCapturedByUi());
    // The release came outside the button, so the press does not count as a click.
    EXPECT_EQ(clicks, 0);
}

TEST(EventSystem, APlayfieldDragOverAControlLeavesItAloneButTheHoverIsStillKnown) {
    UiTestScene scene;
    int clicks = 0;
    MakeButton(scene, scene.root(), {100, 100}, clicks);
    scene.Press({800, 1500});
    scene.Move({150, 150});
    EXPECT_TRUE(scene.events->IsPointerOverGameObject()) << "asked mid-drag: found then";
    EXPECT_FALSE(scene.events->IsPointerCapturedByUi());
    // Moves within the button while the drag goes on, so the release that follows has every chance
    // to be mistaken for a click on it.
    scene.Move({160, 150});
    scene.Release({150, 150});
    EXPECT_FALSE(scene.events->IsPointerCapturedByUi());
    EXPECT_EQ(clicks, 0) << "a press that began on the playfield clicks nothing";
    scene.Move({800, 1500});
    EXPECT_FALSE(scene.events->IsPointerOverGameObject());
}

TEST(EventSystem, CanvasGroupsThatTurnInputOffStopEverythingUnderThem) {
    struct Case {
        const char* what;
        bool interactable;
        bool blocksRaycasts;
        float alpha;
        // Whether a pointer tap clicks the button, which is not the same as whether Click() from
        // code is accepted.
        bool clicks;
        bool overUi;
    };
    const Case cases[] = {
        {"plain group", true, true, 1, true, true},
        {"transparent group still takes input", true, true, 0, true, true},
        {"not interactable: covers, does not click", false, true, 1, false, true},
        {"no raycasts: the pointer goes through", true, false, 1, false, false},
    };
    // A new scene for each case keeps the group settings and the click counter of one from
    // reaching the next.
    for (const Case& c : cases) {
        UiTestScene scene;
        RectTransform& panel = UiFactory::CreateElement(scene.root(), "panel");
        // The panel fills the root, so the button's position inside it is also its position on the
        // canvas.
        panel.Stretch();
        auto& group = panel.gameObject().AddComponent<CanvasGroup>();
        group.SetInteractable(c.interactable);
        group.SetBlocksRaycasts(c.blocksRaycasts);
        group.alpha = c.alpha;
        int clicks = 0;
        Button& b = MakeButton(scene, panel.transform(), {100, 100}, clicks);
        scene.Press({150, 150});
        EXPECT_EQ(scene.events->IsPointerOverGameObject(), c.overUi) << c.what;
        scene.Release({150, 150});
        EXPECT_EQ(clicks, c.clicks ? 1 : 0) << c.what;
        EXPECT_EQ(b.IsInteractable(), c.interactable) << c.what;
        // Comes after the counter was checked, because an accepted Click() could raise it again.
        // In the case without raycasts the tap gives 0 clicks, yet Click() returns true, as only
        // interactable decides here.
        EXPECT_EQ(b.Click(), c.interactable) << c.what << ": a click from code obeys the group too";
    }
}

TEST(EventSystem, TheTopMostTargetWins) {
    struct Case {
        const char* what;
        int sortingOrderOfFirstCanvas;  // the second canvas has 0
        bool bothInOneCanvas;
        const char* winner;
    };
    const Case cases[] = {
        {"later sibling", 0, true, "second"},
        {"later canvas at the same order", 0, false, "second"},
        {"higher sortingOrder beats a later canvas", 5, false, "first"},
    };
    for (const Case& c : cases) {
        UiTestScene scene;
        scene.canvas->SetSortingOrder(c.sortingOrderOfFirstCanvas);
        // A reference to the scene's own canvas puts both buttons under one root; otherwise the
        // second button gets a canvas made later than the first.
        Canvas& other =
            c.bothInOneCanvas ? *scene.canvas : UiFactory::CreateCanvas(scene.engine, "other");
        int first = 0, second = 0;
        MakeButton(scene, scene.root(), {100, 100}, first, "first");
        // The first button covers 100..300 x 100..200 and this one 150..350 x 120..220, so they
        // share 150..300 x 120..200.
        MakeButton(scene, other.transform(), {150, 120}, second, "second");
        scene.Tap({200, 150});  // where they overlap
        EXPECT_EQ(std::string(first ? "first" : second ? "second" : "none"), c.winner) << c.what;
        // The line above names the first button even if both were clicked; the sum of 1 rules that
        // out.
        EXPECT_EQ(first + second, 1) << c.what;
        // Left of and below the second button, so the first gets this tap whoever won before. It
        // ends at 2 clicks if it won the overlap and at 1 if it did not.
        scene.Tap({110, 110});  // only the first
        EXPECT_EQ(first, std::string(c.winner) == "first" ? 2 : 1) << c.what;
    }
}

TEST(EventSystem, OnlyActiveRaycastTargetsInsideTheirMasksCatchThePointer) {
    UiTestScene scene;
    int clicks = 0;
    MakeButton(scene, scene.root(), {100, 100}, clicks);
    // Covers: ignored when inactive, or when its image takes no raycasts.
    UiImage& cover = UiFactory::CreateImage(scene.root(), "cover", {}, Color::Black(), {});
    // Made after the button under the same root, so it lies on top, and its 0..500 square takes in
    // the whole button.
    PlaceAt(*cover.GetComponent<RectTransform>(), {0, 0}, {500, 500});

    scene.Tap({150, 150});
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(scene.events->hitObject(), &cover.gameObject());

    cover.SetRaycastTarget(false);
    scene.Tap({150, 150});
    EXPECT_EQ(clicks, 1);

    // Raycasts are turned on again first, so that being inactive is the only thing that takes the
    // cover out of the way. The next step restores the active state for the same reason.
    cover.SetRaycastTarget(true);
    cover.gameObject().SetActive(false);
    scene.Tap({150, 150});
    EXPECT_EQ(clicks, 2);

    cover.gameObject().SetActive(true);
    cover.SetEnabled(false);
    scene.Tap({150, 150});
    EXPECT_EQ(clicks, 3);

    // A masked button only takes the pointer inside its mask.
    RectTransform& window =
        PlaceAt(UiFactory::CreateElement(scene.root(), "window"), {600, 600}, {200, 200});
    window.gameObject().AddComponent<Mask>();
    int masked = 0;
    MakeButton(scene, window.transform(), {0, 0}, masked,
               "half hidden");  // spans 600..800 x 600..700 in canvas
    auto* rt = window.transform().Find("half hidden")->gameObject().GetComponent<RectTransform>();
    rt->SetAnchoredPosition({100, 0});  // now 700..900: the right half is outside the window
    scene.Tap({750, 650});
    EXPECT_EQ(masked, 1);
    // Inside the button's own rectangle, but beyond the window's right edge at x 800, so neither a
    // click nor a hover may come of it.
    scene.Tap({850, 650});
    EXPECT_EQ(masked, 1);
    EXPECT_FALSE(scene.events->IsPointerOverGameObject());
}

TEST(EventSystem, WithoutAnEventSystemNothingIsOverTheUi) {
    UiTestScene scene;
    int clicks = 0;
    MakeButton(scene, scene.root(), {100, 100}, clicks);
    scene.engine.Destroy(scene.events->gameObject());
    // The frame after Destroy lets the removal take effect before the lookup and the hook are
    // checked.
    scene.Frame();
    EXPECT_EQ(EventSystem::Find(scene.engine), nullptr);
    EXPECT_FALSE(static_cast<bool>(scene.engine.inputHook));
    scene.Tap({150, 150});
    EXPECT_EQ(clicks, 0);

    // A new one takes over.
    EventSystem& again = UiFactory::CreateEventSystem(scene.engine);
    // Asks the new event system from here on, since scene.events was the one destroyed.
    scene.Press({150, 150});
    EXPECT_TRUE(again.IsPointerOverGameObject());
    scene.Release({150, 150});
    EXPECT_EQ(clicks, 1);
}

TEST(EventSystem, TheEventSystemFoundIsTheFirstThatIsActiveAndEnabled) {
    UiTestScene scene;
    GameObject& holder = scene.engine.CreateGameObject("second");
    // Deactivated before the component is added, so the second event system does not compete with
    // the first at any point.
    holder.SetActive(false);
    EventSystem& second = holder.AddComponent<EventSystem>();
    EXPECT_EQ(EventSystem::Find(scene.engine), scene.events);  // the inactive one is passed over

    // Now one is disabled and the other inactive, so the search has nothing to return.
    scene.events->SetEnabled(false);
    EXPECT_EQ(EventSystem::Find(scene.engine), nullptr);
    holder.SetActive(true);
    EXPECT_EQ(EventSystem::Find(scene.engine), &second);
}
