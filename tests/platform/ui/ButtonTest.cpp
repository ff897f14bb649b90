/*
 * Tests buttons, toggles and the event class behind their listeners by sending pointer input
 * through a small test scene. A press, move or release goes in at a point, the scene works out
 * which object lies there, and the tests then read the click count, the tint and the feedback
 * scale. The event class is also tested alone, for listeners that change, re-enter or destroy the
 * event while it is calling them. Several tests depend on frames: feedback is compared only after
 * the frame that should have refreshed it.
 */
#include <gtest/gtest.h>

#include <functional>

#include "UiTestScene.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiImage.h"

using namespace engine;
using namespace engine::testing;

namespace {

// A scene with one button covering x 100 to 300 and y 100 to 200. The click listener captures
// this, so a scene must not be copied or moved once built.
struct ButtonScene : UiTestScene {
    int clicks = 0;
    Button* button;
    ButtonScene() {
        button = &UiFactory::CreateButton(root(), "button", "Play", [this] { ++clicks; });
        PlaceAt(*button->GetComponent<RectTransform>(), {100, 100}, {200, 100});
    }
    UiImage& image() { return *button->GetComponent<UiImage>(); }
    float scale() { return button->GetComponent<RectTransform>()->feedbackScale(); }
};

// Two points on the button, the second 5 units inside its far corner, and one well clear of it.
constexpr Vec2 kOn{150, 150};
constexpr Vec2 kOnEdge{295, 195};
constexpr Vec2 kOff{600, 600};

}  // namespace

TEST(Button, ClicksOnReleaseOnlyOverTheSameButton) {
    struct Case {
        const char* what;
        // Played in order; a click needs both the press and the release over the button, whatever
        // the pointer did in between.
        std::vector<std::pair<char, Vec2>> steps;  // p press, m move, r release
        int clicks;
    };
    const Case cases[] = {
        {"press and release on it", {{'p', kOn}, {'r', kOn}}, 1},
        {"release elsewhere on it", {{'p', kOn}, {'m', kOnEdge}, {'r', kOnEdge}}, 1},
        {"release off it", {{'p', kOn}, {'m', kOff}, {'r', kOff}}, 0},
        {"press off it, release on it", {{'p', kOff}, {'m', kOn}, {'r', kOn}}, 0},
        {"leave and come back", {{'p', kOn}, {'m', kOff}, {'m', kOn}, {'r', kOn}}, 1},
        {"held, never released", {{'p', kOn}, {'m', kOn}}, 0},
    };
    for (const Case& c : cases) {
        // A new scene for each case, so that neither clicks nor a press still held carry over from
        // the one before.
        ButtonScene scene;
        for (const auto& [kind, at] : c.steps) {
            if (kind == 'p') scene.Press(at);
            if (kind == 'm') scene.Move(at);
            if (kind == 'r') scene.Release(at);
            if (kind == 'p') {
                EXPECT_EQ(scene.clicks, 0) << c.what << ": nothing on the press itself";
            }
        }
        EXPECT_EQ(scene.clicks, c.clicks) << c.what;
    }
}

TEST(Button, AQuickTapBetweenTwoFramesStillClicks) {
    ButtonScene scene;
    // Both events arrive before any frame runs. Looking only at the pointer's state once a frame
    // would find it up and miss the tap, so the press and the release must both be kept until the
    // frame handles them.
    scene.engine.input().OnPointerDown(scene.Screen(kOn));
    scene.engine.input().OnPointerUp(scene.Screen(kOn));
    scene.Frame();
    EXPECT_EQ(scene.clicks, 1);
}

TEST(Button, ANonInteractableButtonNeitherClicksNorShowsAPress) {
    ButtonScene scene;
    scene.button->interactable = false;
    scene.Press(kOn);
    EXPECT_TRUE(scene.events->IsPointerOverGameObject()) << "it still covers the playfield";
    EXPECT_FALSE(scene.button->isPressed());
    EXPECT_EQ(scene.image().tint(), scene.button->disabledColor);
    scene.Release(kOn);
    EXPECT_EQ(scene.clicks, 0);
    // Clicking from code obeys the same flag as the pointer: the call reports false and no
    // listener runs.
    EXPECT_FALSE(scene.button->Click());

    scene.button->interactable = true;
    scene.Frame();
    EXPECT_EQ(scene.image().tint(), scene.button->normalColor);
    scene.Tap(kOn);
    EXPECT_EQ(scene.clicks, 1);
}

// The feedback is made again only when something it reads may have changed:
// each way of switching the button off from outside must still show.
TEST(Button, EveryWayOfSwitchingItOffShowsOnTheNextFrame) {
    struct Case {
        const char* what;
        // Gets the scene, the group on the button's parent panel and a panel that is already
        // locked, so each case can switch the button off by a different route.
        std::function<void(ButtonScene&, CanvasGroup& group, RectTransform& lockedPanel)> change;
    };
    const Case cases[] = {
        {"its own flag",
         [](ButtonScene& s, CanvasGroup&, RectTransform&) { s.button->interactable = false; }},
        {"a group above",
         [](ButtonScene&, CanvasGroup& g, RectTransform&) { g.SetInteractable(false); }},
        {"a group added above",
         [](ButtonScene& s, CanvasGroup&, RectTransform&) {
             // This group lands on the root, two levels above the button and where no group was
             // before, so a list of groups gathered earlier would miss it.
             s.root().gameObject().AddComponent<CanvasGroup>().SetInteractable(false);
         }},
        {"moved under a locked panel",
         [](ButtonScene& s, CanvasGroup&, RectTransform& locked) {
             s.button->transform().SetParent(&locked.transform());
         }},
    };
    for (const Case& c : cases) {
        ButtonScene scene;
        RectTransform& panel = UiFactory::CreateElement(scene.root(), "panel");
        CanvasGroup& group = panel.gameObject().AddComponent<CanvasGroup>();
        scene.button->transform().SetParent(&panel.transform());
        RectTransform& locked = UiFactory::CreateElement(scene.root(), "locked");
        locked.gameObject().AddComponent<CanvasGroup>().SetInteractable(false);
        // Lets the feedback settle on the normal tint first. Otherwise the disabled tint could
        // come from the first refresh, and the test would not show that the change was noticed.
        scene.Frames(2);
        ASSERT_EQ(scene.image().tint(), scene.button->normalColor) << c.what;

        c.change(scene, group, locked);
        scene.Frame();
        EXPECT_EQ(scene.image().tint(), scene.button->disabledColor) << c.what;
        EXPECT_FALSE(scene.button->IsInteractable()) << c.what;
    }
}

TEST(Button, ShowsPressFeedbackOnlyWhilePressedAndOverIt) {
    ButtonScene scene;
    EXPECT_FLOAT_EQ(scene.scale(), 1);
    scene.Press(kOn);
    EXPECT_TRUE(scene.button->isPressed());
    EXPECT_FLOAT_EQ(scene.scale(), 0.95f);
    EXPECT_EQ(scene.image().tint(), scene.button->pressedColor);
    // The shrink is about the pivot and shows in the layout.
    EXPECT_NEAR(scene.button->GetComponent<RectTransform>()->GetWorldRect().width, 190, 1e-3f);

    // Leaving the button drops the feedback but not the press: coming back with the pointer still
    // down shrinks it again.
    scene.Move(kOff);
    EXPECT_FALSE(scene.button->isPressed());
    EXPECT_FLOAT_EQ(scene.scale(), 1);
    scene.Move(kOn);
    EXPECT_FLOAT_EQ(scene.scale(), 0.95f);
    scene.Release(kOn);
    EXPECT_FLOAT_EQ(scene.scale(), 1);
    EXPECT_EQ(scene.image().tint(), scene.button->normalColor);
}

TEST(Button, APressOnAChildOfTheButtonIsAPressOnTheButton) {
    ButtonScene scene;
    UiImage& icon = UiFactory::CreateImage(scene.button->transform(), "icon", "icon_hint",
                                           Color::White(), {40, 40});
    // If the icon let the pointer through, the tap would land on the button itself and prove
    // nothing about children.
    ASSERT_TRUE(icon.raycastTarget());
    const Vec2 centre = icon.GetComponent<RectTransform>()->GetWorldRect().center();
    scene.Tap(centre);
    EXPECT_EQ(scene.events->hitObject(), &icon.gameObject());
    EXPECT_EQ(scene.clicks, 1);
}

TEST(Button, ListenersCanBeRemovedAndAreNotCopied) {
    ButtonScene scene;
    int other = 0;
    const int id = scene.button->onClick.AddListener([&] { ++other; });
    scene.Tap(kOn);
    // The second tap reaches only the scene's own listener, which gives two clicks against one
    // call of the removed listener.
    scene.button->onClick.RemoveListener(id);
    scene.Tap(kOn);
    EXPECT_EQ(scene.clicks, 2);
    EXPECT_EQ(other, 1);

    // The original still has the listener its scene added, so a count of zero shows that copying
    // leaves listeners behind. The target graphic, in contrast, is remapped to the image of the
    // copy.
    GameObject& copy = scene.engine.Instantiate(scene.button->gameObject(), {&scene.root()});
    EXPECT_EQ(copy.GetComponent<Button>()->onClick.listenerCount(), 0u);
    EXPECT_EQ(copy.GetComponent<Button>()->targetGraphic.Get(), copy.GetComponent<UiImage>())
        << "the copy tints its own image";
}

TEST(UiToggle, AClickFlipsItAndShowsTheCheckMark) {
    UiTestScene scene;
    Toggle& toggle = UiFactory::CreateToggle(scene.root(), "sound", true);
    PlaceAt(*toggle.GetComponent<RectTransform>(), {100, 100}, {80, 80});
    std::vector<bool> changes;
    // Records the value handed to the listener. The toggle starts on, so two taps report false and
    // then true.
    toggle.onValueChanged.AddListener([&](bool on) { changes.push_back(on); });
    ASSERT_TRUE(toggle.graphic);
    EXPECT_TRUE(toggle.graphic->enabled());
    scene.Tap({140, 140});
    EXPECT_FALSE(toggle.isOn());
    EXPECT_FALSE(toggle.graphic->enabled());
    scene.Tap({140, 140});
    EXPECT_EQ(changes, (std::vector<bool>{false, true}));
}

TEST(UiEvent, ListenersMayChangeTheListReenterOrDestroyTheEvent) {
    // Held by pointer so that a listener can destroy the event in the middle of a call.
    auto event = std::make_unique<UiEvent<int>>();
    std::vector<std::string> calls;
    int added = 0;
    event->AddListener([&](int n) {
        calls.push_back("first " + std::to_string(n));
        if (n == 1) event->Invoke(2);  // from inside a listener
        // The counter lets the late listener be added just once, and the test on n keeps the
        // nested call from nesting further.
        if (n == 1 && !added++)
            event->AddListener([&](int m) { calls.push_back("late " + std::to_string(m)); });
    });
    event->AddListener([&](int n) { calls.push_back("second " + std::to_string(n)); });
    // The nested call runs both listeners with 2 before the outer one reaches its second, which
    // explains the order expected below.
    event->Invoke(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 1", "first 2", "second 2", "second 1"}))
        << "the listener added meanwhile waits for the next call";

    // A listener that destroys the event: the rest are not called, and
    // nothing of the event is touched afterwards.
    calls.clear();
    // Resetting the owner from inside the call sets it to null, so the call is made through a
    // plain pointer. That pointer dangles once Invoke returns and is not used again.
    UiEvent<int>* raw = event.get();
    // Fourth in the list, behind the late listener, so three calls are recorded before the event
    // goes and the listener added after it stays silent.
    raw->AddListener([&](int) { event.reset(); });
    raw->AddListener([&](int n) { calls.push_back("after " + std::to_string(n)); });
    raw->Invoke(3);
    EXPECT_EQ(event, nullptr);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 3", "second 3", "late 3"}));
}
