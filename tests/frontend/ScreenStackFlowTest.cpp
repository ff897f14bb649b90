// The game's screens on the screen stack: home or play is the base, every
// dialog and the results go over it however they were opened, what is
// covered takes no input by pointer or by keyboard focus, and the back key
// reaches the screen on top.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "helpers/GameHarness.h"
#include "platform/input/NavigationAction.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/ScreenStack.h"

namespace {

using namespace testing_helpers;
using engine::GameObject;
using kelvadi::HomeManager;

const std::string kInstalled = "ZUNA_BONUCE_TRY_FREE_INSTALL" + std::string("com.kelvadi.game");

bool IsUnder(const GameObject* o, const GameObject& root) {
    for (; o; o = o->parent())
        if (o == &root) return true;
    return false;
}

// The first object of that name under `root`, shown or not.
GameObject* Under(GameObject& root, std::string_view name) {
    if (root.name() == name) return &root;
    for (const auto& child : root.children())
        if (GameObject* found = Under(*child, name)) return found;
    return nullptr;
}

struct Flow {
    GameHarness game;
    HomeManager& home;
    engine::ScreenStack& stack;

    explicit Flow(HarnessOptions options)
        : game(std::move(options)), home(*game.home()), stack(game.engine().screens()) {
        game.MapLevel(1, OneTargetLevel(1, {3.5f, 6}));
        game.RunSeconds(0.5);
    }
    GameObject& homeRoot() const { return home.homeCanvas->gameObject(); }
    GameObject& playRoot() const { return home.gamePlayCanvas->gameObject(); }

    // Every control the keyboard's focus reaches in `steps` presses of Tab.
    std::vector<GameObject*> FocusWalk(int steps = 40) {
        auto* events = engine::EventSystem::Find(game.engine());
        std::vector<GameObject*> reached;
        for (int i = 0; i < steps; ++i) {
            game.engine().input().OnNavigation(engine::NavigationAction::Next);
            game.RunFrames(1);
            if (GameObject* focused = events ? events->focusedObject() : nullptr)
                reached.push_back(focused);
        }
        return reached;
    }
    bool FocusReachesUnder(const GameObject& root) {
        for (const GameObject* o : FocusWalk())
            if (IsUnder(o, root)) return true;
        return false;
    }
    // A tap where the player's finger would go on this control.
    void TapControl(GameObject& control) {
        const Vec2 at = GameHarness::ScreenOf(*control.GetComponent<engine::RectTransform>());
        game.PressScreen(at);
        game.ReleaseScreen(at);
    }
    void Back(double seconds = 0.7) {
        game.engine().input().OnBackKey();
        game.RunSeconds(seconds);
    }
};

}  // namespace

// Each dialog the home screen can show covers it; the back key closes it and
// the home screen answers again.
TEST(ScreenStackFlow, ADialogOverHomeCoversItUntilTheBackKeyClosesIt) {
    struct Case {
        const char* dialog;
        bool firstStart;
        void (*open)(Flow&);
    };
    const Case cases[] = {
        {"quitGame", false, [](Flow& f) { f.Back(); }},
        {"newSkin", false, [](Flow& f) { ASSERT_TRUE(f.game.Tap("btn_shop")); }},
        {"networdConnect", false,
         [](Flow& f) {
             kelvadi::UtilsGame::SetReachabilityProbe([] { return false; });
             ASSERT_TRUE(f.game.Tap("btn_privacy"));
             kelvadi::UtilsGame::SetReachabilityProbe(nullptr);
         }},
        {"termsOfServies", true, [](Flow&) {}},  // shown by the first start itself
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dialog);
        Flow f(c.firstStart
                   ? HarnessOptions{.withoutPlay = true}
                   : HarnessOptions{.withoutPlay = true, .storeEntries = {{kInstalled, 1}}});
        c.open(f);
        f.game.RunSeconds(0.7);
        GameObject* dialog = f.game.Named(c.dialog);
        ASSERT_TRUE(dialog && dialog->activeSelf());
        EXPECT_EQ(f.stack.top(), dialog);
        EXPECT_EQ(f.stack.size(), 2u);

        // Neither the finger nor the focus reaches the home screen under it.
        EXPECT_FALSE(f.FocusReachesUnder(f.homeRoot()));
        f.TapControl(*Under(f.homeRoot(), "btn_play"));
        f.TapControl(*Under(f.homeRoot(), "btn_level"));
        f.game.RunSeconds(0.7);
        EXPECT_EQ(f.home.type_game, HomeManager::TYPE_GAME::HOME);
        EXPECT_FALSE(f.game.hasLevel());

        f.Back();
        EXPECT_FALSE(dialog->activeSelf()) << "the back key closes it";
        EXPECT_EQ(f.stack.top(), &f.homeRoot());
        EXPECT_FALSE(f.game.engine().quitRequested());
        EXPECT_TRUE(f.FocusReachesUnder(f.homeRoot()));
        ASSERT_TRUE(f.game.Tap("btn_play"));
        f.game.RunSeconds(0.7);
        EXPECT_TRUE(f.game.hasLevel()) << "home answers again";
    }
}

// In play the base is the play screen; the pause panel and the lose screen go
// over it (the hub shows them by activating them), the HUD takes no input
// under them, and the back key changes nothing.
TEST(ScreenStackFlow, PanelsOverPlayCoverTheHudAndIgnoreTheBackKey) {
    Flow f({.withoutPlay = true, .storeEntries = {{kInstalled, 1}}});
    ASSERT_TRUE(f.game.Tap("btn_play"));
    f.game.RunSeconds(0.7);
    ASSERT_TRUE(f.game.hasLevel());
    EXPECT_EQ(f.stack.top(), &f.playRoot());
    EXPECT_EQ(f.stack.size(), 1u) << "play replaced home as the base";
    EXPECT_FALSE(f.homeRoot().activeSelf());
    GameObject& hudHome = *Under(f.playRoot(), "btn_home");
    GameObject& hudPause = *Under(f.playRoot(), "btn_pause");

    // The pause panel.
    f.TapControl(hudPause);
    f.game.RunFrames(2);
    ASSERT_TRUE(f.home.paused());
    EXPECT_EQ(f.stack.top(), f.home.pauseGame.Get());
    EXPECT_FALSE(f.FocusReachesUnder(f.playRoot()));
    f.TapControl(hudHome);
    f.Back();
    EXPECT_TRUE(f.home.paused()) << "the HUD's home and the back key did nothing";
    EXPECT_EQ(f.game.ScreenShown(), "play");
    ASSERT_TRUE(f.game.Tap("btn_resume"));
    f.game.RunSeconds(0.7);
    EXPECT_EQ(f.stack.top(), &f.playRoot());

    // The lose screen, which the verdict opens by activating it.
    f.home.Lose_Scene();
    f.game.RunSeconds(1.5);
    GameObject& lose = f.home.loseScene->gameObject();
    EXPECT_EQ(f.stack.top(), &lose);
    EXPECT_FALSE(f.FocusReachesUnder(f.playRoot()));
    f.TapControl(hudPause);
    f.Back();
    EXPECT_FALSE(f.home.paused());
    EXPECT_TRUE(lose.activeSelf());
    f.TapControl(*Under(lose, "btn_replay"));
    f.game.RunSeconds(0.7);
    EXPECT_FALSE(lose.activeSelf());
    EXPECT_EQ(f.stack.top(), &f.playRoot());
    EXPECT_TRUE(f.FocusReachesUnder(f.playRoot())) << "the HUD answers again";
    f.TapControl(hudHome);
    f.game.RunSeconds(0.7);
    EXPECT_EQ(f.game.ScreenShown(), "home");
    EXPECT_EQ(f.stack.top(), &f.homeRoot());
    EXPECT_EQ(f.stack.size(), 1u);
    EXPECT_FALSE(f.playRoot().activeSelf());
}

// One guard: while the hub's transition runs, neither another transition
// nor a dialog starts; the results and whatever else the level left over
// the play screen go with it on the way home.
TEST(ScreenStackFlow, ATransitionHoldsDialogsTooAndTheWayHomeClearsWhatWasOverPlay) {
    Flow f({.withoutPlay = true, .storeEntries = {{kInstalled, 1}}});
    f.home.PlayCurrentLevel();
    f.home.showDialog(&f.home.newSkin->gameObject());
    f.home.showDialog(&f.home.quitGame->gameObject());
    f.game.RunSeconds(0.7);
    EXPECT_FALSE(f.home.newSkin->gameObject().activeSelf());
    EXPECT_FALSE(f.home.quitGame->gameObject().activeSelf());
    ASSERT_TRUE(f.game.hasLevel());

    f.home.Win_Scene();
    f.game.RunSeconds(0.2);
    EXPECT_EQ(f.stack.top(), &f.home.wellPlayer->gameObject()) << "the results are on the stack";
    f.home.BackPlayToHome(nullptr);  // as the HUD's home would, under the results
    f.home.BackPlayToHome(nullptr);
    f.game.RunSeconds(0.7);
    EXPECT_EQ(f.game.ScreenShown(), "home");
    EXPECT_FALSE(f.home.wellPlayer->gameObject().activeSelf());
    EXPECT_EQ(f.stack.top(), &f.homeRoot());
    EXPECT_EQ(f.stack.size(), 1u);
    EXPECT_TRUE(f.FocusReachesUnder(f.homeRoot()));
}
