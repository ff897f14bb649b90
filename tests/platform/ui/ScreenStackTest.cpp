#include <gtest/gtest.h>

#include <utility>

#include "UiTestScene.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Screen.h"

using namespace engine;
using namespace engine::testing;

namespace {

// What a component of the frame sees of the screens, in its late update:
// after every callback of the frame, before the stack applies its change.
class LateProbe : public Component {
    KV_COMPONENT(LateProbe)
  public:
    GameObject* watched = nullptr;
    bool sawActive = false;
    size_t sawSize = 0;
    void LateUpdate() override {
        sawActive = watched->activeSelf();
        sawSize = engine().screens().size();
    }
};

// Two full-screen screens, each with one button and a back handler.
struct TwoScreens : UiTestScene {
    struct Page {
        GameObject* root = nullptr;
        Button* button = nullptr;
        engine::Screen* screen = nullptr;
        int clicks = 0;
        int backs = 0;
    };
    Page home, dialog;
    ScreenStack& stack = engine.screens();

    TwoScreens() {
        Make(home, "home", {100, 1000});
        Make(dialog, "dialog", {100, 400});
        dialog.root->SetActive(false);
        stack.Push(*home.root);  // outside a frame: at once
        Frame();
    }
    void Make(Page& page, const char* name, Vec2 buttonAt) {
        RectTransform& rt = UiFactory::CreateElement(root(), name);
        PlaceAt(rt, {0, 0}, {1080, 1920});
        page.root = &rt.gameObject();
        page.screen = &page.root->AddComponent<engine::Screen>();
        page.screen->onBack.AddListener([&page] { ++page.backs; });
        page.button = &UiFactory::CreateButton(rt.transform(), std::string(name) + "_btn", "OK",
                                               [&page] { ++page.clicks; });
        PlaceAt(*page.button->GetComponent<RectTransform>(), buttonAt, {200, 100});
    }
    void Back() {
        engine.input().OnBackKey();
        Frame();
    }
};

}  // namespace

TEST(ScreenStack, APushAskedForInACallbackAppliesAfterTheFrame) {
    TwoScreens s;
    auto& probe = s.engine.CreateGameObject("probe").AddComponent<LateProbe>();
    probe.watched = s.dialog.root;
    s.home.button->onClick.AddListener([&] { EXPECT_TRUE(s.stack.Push(*s.dialog.root)); });

    s.Tap({150, 1050});  // the click runs in this frame's input step
    EXPECT_EQ(s.home.clicks, 1);
    EXPECT_FALSE(probe.sawActive) << "the dialog appeared while the frame was running";
    EXPECT_EQ(probe.sawSize, 1u);
    EXPECT_TRUE(s.dialog.root->activeSelf());
    EXPECT_EQ(s.stack.top(), s.dialog.root);

    s.Frame();
    EXPECT_TRUE(probe.sawActive);
    EXPECT_EQ(probe.sawSize, 2u);
}

TEST(ScreenStack, ASecondRequestWhileOneIsPendingOrATransitionRunsIsIgnored) {
    TwoScreens s;
    GameObject& other = s.engine.CreateGameObject("other");
    // A double click: both clicks land in one frame.
    int accepted = 0;
    s.home.button->onClick.AddListener([&] { accepted += s.stack.Push(*s.dialog.root); });
    s.home.button->onClick.AddListener([&] { accepted += s.stack.Replace(other); });
    s.home.button->onClick.AddListener([&] { accepted += s.stack.Pop(); });
    s.Tap({150, 1050});
    EXPECT_EQ(accepted, 1);
    EXPECT_EQ(s.stack.size(), 2u);
    EXPECT_EQ(s.stack.top(), s.dialog.root);
    EXPECT_TRUE(s.home.root->activeSelf()) << "the ignored Replace did not hide home";

    // The game's own animated transition holds the stack too.
    s.stack.SetTransitionRunning(true);
    EXPECT_FALSE(s.stack.Pop());
    s.stack.SetTransitionRunning(false);
    EXPECT_TRUE(s.stack.Pop());
    EXPECT_FALSE(s.stack.Push(*s.home.root)) << "already shown";
}

TEST(ScreenStack, OnlyTheTopScreenTakesInputAndHearsTheBackKey) {
    TwoScreens s;
    CanvasGroup& homeGroup = s.home.root->AddComponent<CanvasGroup>();
    s.Back();
    EXPECT_EQ(s.home.backs, 1);

    s.stack.Push(*s.dialog.root);
    s.Tap({150, 1050});  // home's button, under the dialog
    EXPECT_EQ(s.home.clicks, 0);
    s.engine.input().OnNavigation(NavigationAction::Next);
    s.Frame();
    EXPECT_EQ(s.events->focusedObject(), &s.dialog.button->gameObject())
        << "the covered screen is out of the focus's reach";
    s.Back();
    EXPECT_EQ(s.dialog.backs, 1);
    EXPECT_EQ(s.home.backs, 1);

    s.stack.Pop();
    EXPECT_FALSE(s.dialog.root->activeSelf());
    EXPECT_TRUE(homeGroup.interactable()) << "home's own setting is back";
    s.Tap({150, 1050});
    EXPECT_EQ(s.home.clicks, 1);
}

TEST(ScreenStack, ReplaceSwapsTheTopAndADestroyedScreenLeavesTheStack) {
    TwoScreens s;
    CanvasGroup& homeGroup = s.home.root->AddComponent<CanvasGroup>();
    homeGroup.SetInteractable(false);  // the game's choice, kept through covering
    s.stack.Push(*s.dialog.root);
    s.stack.Pop();
    EXPECT_FALSE(homeGroup.interactable());
    homeGroup.SetInteractable(true);

    s.stack.Replace(*s.dialog.root);
    EXPECT_FALSE(s.home.root->activeSelf());
    EXPECT_EQ(s.stack.size(), 1u);
    s.stack.Push(*s.home.root);
    EXPECT_TRUE(s.home.root->activeSelf());
    EXPECT_FALSE(s.dialog.root->GetComponent<CanvasGroup>()->interactable()) << "covered";

    s.engine.Destroy(*s.home.root);
    s.Frame();
    EXPECT_EQ(s.stack.top(), s.dialog.root);
    EXPECT_TRUE(s.dialog.root->GetComponent<CanvasGroup>()->interactable()) << "uncovered";
    EXPECT_TRUE(s.stack.Pop());
    EXPECT_EQ(s.stack.size(), 0u);
    EXPECT_FALSE(s.stack.Pop()) << "nothing left to pop";
}

// A dialog the game shows by activating it joins the top at the end of the
// frame even while a request waits or a transition runs, and leaves as its
// own code hides it; what its covered screen's code turned on meanwhile
// holds once the screen is uncovered.
TEST(ScreenStack, AScreenShownOrHiddenByOtherCodeJoinsAndLeavesTheStack) {
    TwoScreens s;
    CanvasGroup& homeGroup = s.home.root->AddComponent<CanvasGroup>();
    auto& probe = s.engine.CreateGameObject("probe").AddComponent<LateProbe>();
    probe.watched = s.dialog.root;
    GameObject& other = s.engine.CreateGameObject("other");
    other.SetActive(false);
    bool firstClick = true;
    s.home.button->onClick.AddListener([&] {
        if (!std::exchange(firstClick, false)) return;
        EXPECT_TRUE(s.stack.Push(other));
        s.stack.SetTransitionRunning(true);
        s.dialog.root->SetActive(true);
        s.stack.Adopt(*s.dialog.root);
        s.stack.Adopt(*s.dialog.root);  // once is enough
    });
    s.Tap({150, 1050});
    EXPECT_EQ(probe.sawSize, 1u) << "joined only at the end of the frame";
    EXPECT_EQ(s.stack.size(), 3u);
    EXPECT_EQ(s.stack.top(), s.dialog.root) << "over what was asked for in the same frame";
    s.stack.SetTransitionRunning(false);

    // The dialog hides itself: it leaves, and the screen under it is on top.
    other.SetActive(false);
    s.dialog.root->SetActive(false);
    s.Frame();
    EXPECT_EQ(s.stack.size(), 1u);
    EXPECT_EQ(s.stack.top(), s.home.root);
    EXPECT_TRUE(homeGroup.interactable());
    s.Tap({150, 1050});
    EXPECT_EQ(s.home.clicks, 2) << "home answers again";

    // Covered with its input off, home's own code turns it on (a panel
    // showing itself again under a closing dialog): it stays off under the
    // dialog and is on once the dialog has gone.
    homeGroup.SetInteractable(false);
    s.dialog.root->SetActive(true);
    s.stack.Adopt(*s.dialog.root);  // outside a frame: at once
    EXPECT_FALSE(homeGroup.interactable());
    homeGroup.SetInteractable(true);
    s.Frame();
    EXPECT_FALSE(homeGroup.interactable()) << "held off while covered";
    s.Tap({150, 1050});
    EXPECT_EQ(s.home.clicks, 2);
    s.dialog.root->SetActive(false);
    s.Frame();
    EXPECT_TRUE(homeGroup.interactable());
}
