// The lose screen in the running game: the help button it offers, the
// second that holds its buttons back, normal speed, and the loss reported.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "data/UserEmpty.h"
#include "helpers/GameHarness.h"
#include "helpers/LoseScreens.h"
#include "platform/ui/UiActions.h"

using namespace testing_helpers;
using namespace kelvadi;

namespace {

// The order of the members matters: the screens are looked up in the game, so the game must be
// built before them and destroyed after them.
struct LoseScreenTest : ::testing::Test {
    GameHarness game{{.playLevel = 1}};
    LoseScreens screens{game};

    bool Shown(const char* name) { return LoseScreens::Named(screens.lose(), name).activeSelf(); }
    // Activation is what starts the screen's logic, and an object that is already active would not
    // start it again. Tests that open it repeatedly switch it off in between.
    void Open() { screens.lose().SetActive(true); }
};

}  // namespace

// Hints come before skips, and the offer remains for a player with neither. The second row has
// five skips and still shows the hint button; the negative rows show that a counter below zero
// counts as empty.
TEST_F(LoseScreenTest, OffersExactlyOneHelpButtonByTheCounters) {
    struct Row {
        int hints, skips;
        bool hint, skip, offer;
    };
    for (const Row& row : {Row{2, 0, true, false, false}, Row{1, 5, true, false, false},
                           Row{0, 3, false, true, false}, Row{-1, 1, false, true, false},
                           Row{0, 0, false, false, true}, Row{-2, -1, false, false, true}}) {
        // The counters are set before opening, because the choice is made when the screen comes
        // up.
        UserEmpty::Hint = row.hints;
        UserEmpty::Skip = row.skips;
        Open();
        const std::string where =
            "hints " + std::to_string(row.hints) + ", skips " + std::to_string(row.skips);
        EXPECT_EQ(screens.manager().btn_hint[0]->activeSelf(), row.hint) << where;
        EXPECT_EQ(screens.manager().btn_skip->activeSelf(), row.skip) << where;
        EXPECT_EQ(screens.manager().btn_hint[1]->activeSelf(), row.offer) << where;
        // Closed so that the next row is a new opening with its own choice.
        screens.lose().SetActive(false);
    }
    // The names a script presses.
    EXPECT_EQ(screens.manager().btn_hint[0]->name(), "btn_hint");
    EXPECT_EQ(screens.manager().btn_skip->name(), "btn_skip");
    EXPECT_NO_THROW(LoseScreens::Named(*screens.manager().btn_hint[1], "btn_hint_more"));
}

// Counts in frames, at 60 to the second, so that the switch is pinned to a single frame: not after
// 59, done after 60.
TEST_F(LoseScreenTest, ButtonsComeAndTheTextGoesExactlyOneSecondAfterOpening) {
    LoseSceneManager& m = screens.manager();
    // Leftover text from an earlier use, to show that opening clears it.
    m.txtNumber_Count_Down->text = "3";
    Open();
    EXPECT_EQ(m.txtNumber_Count_Down->text, "");
    // Text and buttons are opposites: while waiting the text is on and both button objects are
    // off, and afterwards it is the other way round. Checking all three catches a switch that is
    // only half made.
    auto expectWaiting = [&](bool waiting, const char* when) {
        EXPECT_EQ(screens.home().obj_text_lose->activeSelf(), waiting) << when;
        EXPECT_EQ(screens.home().obj_button_lose->activeSelf(), !waiting) << when;
        EXPECT_EQ(m.buttonAfter->activeSelf(), !waiting) << when;
    };
    expectWaiting(true, "at once");
    game.RunFrames(59);
    expectWaiting(true, "59 frames in");
    game.RunFrames(1);
    expectWaiting(false, "one second in");

    // Opened again half-way through a second: the second starts over.
    screens.lose().SetActive(false);
    Open();
    game.RunSeconds(0.5);
    screens.lose().SetActive(false);
    Open();
    // By now 1.25 s have passed since the earlier opening and 0.75 s since the last. A wait left
    // over from the earlier one would already have shown the buttons.
    game.RunFrames(45);
    expectWaiting(true, "0.75 s after the last opening");
    game.RunFrames(15);
    expectWaiting(false, "1 s after the last opening");
}

TEST_F(LoseScreenTest, ReportsTheLossWithTheLevelInAtLeastTwoDigits) {
    // 7 is padded to 07 and 120 keeps its three digits, so the padding sets a minimum and cuts
    // nothing off.
    for (auto [level, event] :
         {std::pair{7, "LEVEL_07 LOSE=0"}, std::pair{120, "LEVEL_120 LOSE=0"}}) {
        UserEmpty::levelSelect = level;
        // Drops what the previous round recorded, as the check compares the whole list.
        screens.ClearEvents();
        Open();
        EXPECT_EQ(screens.Events(), std::vector<std::string>{event});
        screens.lose().SetActive(false);
    }
}

TEST_F(LoseScreenTest, ALossDuringSlowMotionIsBackAtNormalSpeedForItsSecond) {
    screens.home().ShowEffectSlow();
    // Set by hand after the effect has started, so the screen opens in the middle of a slowed game
    // with the effect still able to change the speed.
    game.engine().time().timeScale = 0.3f;
    game.RunFrames(3);
    Open();
    EXPECT_EQ(game.engine().time().timeScale, 1.0f);
    // If the wait ran at a speed of 0.3, it would take 200 frames. Showing the buttons at frame 60
    // therefore proves normal speed for the whole second.
    game.RunFrames(59);
    EXPECT_EQ(game.engine().time().timeScale, 1.0f) << "the slow motion does not come back";
    EXPECT_FALSE(screens.manager().buttonAfter->activeSelf());
    game.RunFrames(1);
    EXPECT_TRUE(screens.manager().buttonAfter->activeSelf()) << "a second at normal speed";
}

TEST_F(LoseScreenTest, EveryButtonOfTheThreeScreensCallsARegisteredOperation) {
    for (engine::GameObject* root : {&screens.lose(), &screens.hardHint(), &screens.hardSkip()}) {
        int buttons = 0;
        // A std::function because the visitor calls itself for each child. It starts with the
        // root, so a button on the screen's own object is checked as well.
        const std::function<void(engine::Transform&)> visit = [&](engine::Transform& t) {
            if (auto* button = t.gameObject().GetComponent<engine::Button>()) {
                ++buttons;
                // Buttons name their operation as text, so a misspelt name would not show until
                // someone pressed the button. This lookup finds it here.
                EXPECT_TRUE(game.engine().uiActions().Has(button->action))
                    << root->name() << "/" << t.gameObject().name() << ": " << button->action;
            }
            for (int i = 0; i < t.childCount(); ++i) visit(t.GetChild(i));
        };
        visit(root->transform());
        // Without a minimum, a screen whose buttons were not found at all would pass.
        EXPECT_GE(buttons, 4) << root->name();
    }
}

// A level whose one target sits out of the way: a shot straight down loses.
TEST(LoseScreenInPlay, ALostLevelShowsTheLoseScreenAndItsReplayPlaysAgain) {
    // Not based on the fixture, because it needs its own level; the loss here comes from a real
    // shot.
    GameHarness game({.playLevel = 4, .levelJson = OneTargetLevel(1, {3.5f, 6})});
    LoseScreens screens(game);
    // No hint and one skip, so the skip button is the help expected further down.
    UserEmpty::Hint = 0;
    UserEmpty::Skip = 1;
    game.ShootToward({0, -1});
    ASSERT_TRUE(game.RunUntil([&] { return screens.lose().activeSelf(); }, 5 * 60));
    EXPECT_EQ(game.ScreenShown(), "lose");
    const std::vector<std::string> events = screens.Events();
    // Searched for, not compared as a whole list: real play records other events too.
    EXPECT_NE(std::find(events.begin(), events.end(), "LEVEL_04 LOSE=0"), events.end());
    // Pressed before the second is up, so the tap must have no effect. The same tap later on shows
    // that the button itself works.
    screens.Tap(screens.lose(), "btn_replay");
    EXPECT_TRUE(screens.lose().activeSelf()) << "held back for a second";
    game.RunSeconds(1);
    EXPECT_TRUE(screens.manager().btn_skip->activeInHierarchy());
    screens.Tap(screens.lose(), "btn_replay");
    game.RunSeconds(1.5);
    EXPECT_FALSE(screens.lose().activeSelf());
    EXPECT_EQ(game.ScreenShown(), "play");
    EXPECT_TRUE(game.loadedBall()) << "the level is up again";
}
