// The hub's flow as a player meets it on the shipped screens: the first
// start, home and play and back, the restarts and their guard against a
// second press, the lose thresholds, slow motion, pause, the back key, and a
// store that cannot save.
#include <gtest/gtest.h>

#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "app/GameStateReport.h"
#include "helpers/GameHarness.h"
#include "levelmap/LevelCellHeader.h"
#include "levelmap/LevelCellManager.h"
#include "levelmap/LevelCellRow.h"
#include "platform/input/NavigationAction.h"
#include "platform/store/MemoryPreferenceStore.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "services/HandleAnalytics.h"

namespace {

using namespace testing_helpers;
using kelvadi::GameStateReport;
using kelvadi::HomeManager;
using kelvadi::UserEmpty;
using kelvadi::UtilsGame;

// Storage keys are a prefix with this id glued on, without a separator. The constant must stay
// above kInstalled and kShareDay: namespace-scope strings of one file are built in the order of
// their definition, and Key reads this one while building them.
const std::string kApp = "com.kelvadi.game";
std::string Key(const char* prefix) {
    return prefix + kApp;
}
// Seeding this key with 1 makes the start count as a later one, so the terms panel stays away. The
// tests that tap buttons on the home screen seed it for that reason.
const std::string kInstalled = Key("ZUNA_BONUCE_TRY_FREE_INSTALL");
// Holds the day of the year counted from 1, so 1 January is 1 and not the 0 that tm_yday gives.
const std::string kShareDay = Key("ZUNA_BONUCED_DATE_NOW");

// Starts the harness on the home screen with no level loaded. Without entries the store is empty,
// which is what a new player has.
HarnessOptions AtHome(engine::MemoryPreferenceStore::Entries entries = {}) {
    return {.withoutPlay = true, .storeEntries = std::move(entries)};
}

// Steps the game until the hub's transition is over and returns false if 120 steps did not do it.
// Call it between two presses that should both count, since the hub drops a press made while a
// transition runs.
bool Idle(GameHarness& game) {
    return game.RunUntil([&] { return !game.home()->transitionRunning(); }, 120);
}

std::string Screen(GameHarness& game) {
    return GameStateReport::ScreenName(game.engine());
}

// A missing group counts as taking no input. Both flags are needed: a group that is interactable
// but lets raycasts through would not receive a tap.
bool TakesInput(const engine::CanvasGroup* group) {
    return group && group->interactable() && group->blocksRaycasts();
}

}  // namespace

// Two games run one after the other on the same database file, so the second start can see only
// what the first one saved.
TEST(HubFlow, ANewPlayerSeesTheTermsOnceTheShareButtonAndTheirCounters) {
    const std::string file = TempPath("first-start", ".db");
    {
        // The inner scope destroys the first game, and with it its hold on the file, before the
        // second game opens it.
        GameHarness game({.withoutPlay = true, .sqliteFile = file});
        game.RunSeconds(0.5);
        HomeManager& home = *game.home();
        EXPECT_EQ(Screen(game), "home");
        EXPECT_TRUE(home.termsOfServies->activeSelf());
        EXPECT_TRUE(home.shareEathint->activeSelf()) << "no share on record: day 0";
        EXPECT_EQ(home.txt_level->text, "01/250");
        // Checked first because the loop below would pass on an empty list without comparing a
        // single label.
        ASSERT_FALSE(home.list_star.empty()) << "every label named list_star";
        for (const auto& label : home.list_star) EXPECT_EQ(label->text, "00");
        EXPECT_EQ(home.list_score.at(0)->text, "00");
        EXPECT_FALSE(game.hasLevel()) << "the play controller waits for a level";
        // The places the two home bars must have reached half a second after the start; a longer
        // slide-in would fail here.
        EXPECT_FLOAT_EQ(home.topHome->anchoredPosition().y, -150);
        EXPECT_FLOAT_EQ(home.bottomHome->anchoredPosition().y, 210);
        ASSERT_TRUE(home.levelCellManager) << "the map sits in the home screen's map area";
        EXPECT_TRUE(home.levelCellManager->gameObject().activeInHierarchy());
        // The map: chapter 1's header counts no stars yet, level 1 pulses.
        std::vector<kelvadi::LevelCellHeader*> headers;
        game.engine().FindObjectsOfType(headers);
        ASSERT_FALSE(headers.empty());
        // Only the earned part is compared, so the test does not depend on how many stars the
        // chapter offers.
        EXPECT_EQ(headers.front()->txt_star->text.substr(0, 3), "00/");
        std::vector<kelvadi::LevelCellRow*> cells;
        game.engine().FindObjectsOfType(cells);
        // A pulse is recognised by a tween running on the cell's button. The count is kept so that
        // a second pulsing cell fails the test even if level 1 pulses as well.
        int pulsing = 0;
        for (const kelvadi::LevelCellRow* cell : cells)
            if (game.engine().tweens().IsTweening(cell->btn_level->transform())) {
                ++pulsing;
                EXPECT_EQ(cell->_levelData.level, 1);
            }
        EXPECT_EQ(pulsing, 1);
        // The accept button closes the panel.
        game.RunSeconds(0.5);
        ASSERT_TRUE(game.Tap("btn_accept_terms"));
        game.RunSeconds(0.6);
        EXPECT_FALSE(home.termsOfServies->activeSelf());
    }
    GameHarness again({.withoutPlay = true, .sqliteFile = file});
    again.RunSeconds(0.5);
    EXPECT_FALSE(again.home()->termsOfServies->activeSelf()) << "the second start shows no terms";
}

// Each case gets its own game, because the button's state is read after a fresh start with the
// stored day already in place.
TEST(HubFlow, TheShareButtonShowsOnADayWithoutAShareAndNotAfterTodaysShare) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_yday starts at 0, the stored day at 1.
    const int today = local.tm_yday + 1;
    // The second value is a valid day other than today: day 45 gives 46, and day 366 wraps to 1
    // instead of leaving the range. The flag beside it tells whether the button should show.
    for (const auto& [stored, shown] :
         {std::pair{today, false}, std::pair{today % 366 + 1, true}}) {
        GameHarness game(AtHome({{kShareDay, stored}}));
        game.RunSeconds(0.5);
        EXPECT_EQ(game.home()->shareEathint->activeSelf(), shown) << "last share on day " << stored;
    }
}

TEST(HubFlow, APlayerTapsALevelOnTheMapPlaysItAndComesHome) {
    GameHarness game(AtHome({{kInstalled, 1}}));
    game.MapLevel(1, OneTargetLevel());
    game.RunSeconds(0.5);
    HomeManager& home = *game.home();
    std::vector<std::string> screens;
    // The recorder writes into a local vector by reference, so it is taken out again at the end of
    // the test, before that vector goes away. Other kinds of report are dropped, which leaves just
    // the order of the screens.
    kelvadi::HandleAnalytics::SetRecorder([&](const kelvadi::AnalyticsReport& r) {
        if (r.kind == kelvadi::AnalyticsReport::Kind::Screen) screens.push_back(r.name);
    });
    // A tap on level 1's cell of the map goes through the hub.
    ASSERT_TRUE(game.Tap("btn_level"));
    // The hub switches its mode at once, while the level follows later in the transition. Code
    // that runs in between must not take the mode as proof that a level exists.
    EXPECT_EQ(home.type_game, HomeManager::TYPE_GAME::GAME);
    EXPECT_FALSE(game.hasLevel()) << "the level loads as the HUD bars come in, 0.4 s on";
    game.RunSeconds(0.8);
    EXPECT_TRUE(game.hasLevel());
    EXPECT_EQ(Screen(game), "play");
    EXPECT_EQ(game.HudLevel(), "01");
    EXPECT_EQ(game.HudZuna(), "00/01");
    // Alpha and input are checked separately: a group faded to 0 could still swallow taps meant
    // for the screen that is now in front.
    EXPECT_FALSE(TakesInput(home.homeCanvas.Get()));
    EXPECT_TRUE(TakesInput(home.gamePlayCanvas.Get()));
    EXPECT_FLOAT_EQ(home.homeCanvas->alpha, 0);
    EXPECT_FLOAT_EQ(home.topPlay->anchoredPosition().y, -156);

    ASSERT_TRUE(game.Tap("btn_home"));
    game.RunSeconds(0.6);
    EXPECT_EQ(Screen(game), "home");
    // Going home drops the level and also switches off the play controller's object, so nothing of
    // the play screen keeps running behind the map.
    EXPECT_FALSE(game.hasLevel());
    EXPECT_FALSE(game.gm()->gameObject().activeSelf());
    EXPECT_TRUE(TakesInput(home.homeCanvas.Get()));
    EXPECT_FALSE(TakesInput(home.gamePlayCanvas.Get()));
    EXPECT_FLOAT_EQ(home.gamePlayCanvas->alpha, 0);
    // One report for each arrival, in order. A duplicate from the transition would make the list
    // longer and fail.
    EXPECT_EQ(screens, (std::vector<std::string>{"SCENE_PLAY", "SCENE_HOME"}));
    // Nothing of the trip changed the player's progress.
    EXPECT_EQ(UtilsGame::GetLevelAllUnlocked(), 1);
    EXPECT_EQ(game.store().FindInt(kInstalled), 1);
    kelvadi::HandleAnalytics::SetRecorder(nullptr);
}

// Follows one win through its stages: last target hit, slow motion, win state, results, and then
// the map as it is rebuilt from the new progress.
TEST(HubFlow, AWinShowsOnTheMapWhenThePlayerComesHome) {
    GameHarness game(AtHome({{kInstalled, 1}}));
    game.MapLevel(1, OneTargetLevel());
    game.RunSeconds(0.5);
    HomeManager& home = *game.home();
    // Calls the hub directly where the test above taps the cell; the way in is not the subject
    // here.
    home.PlayLevelFromMap(1);
    game.RunSeconds(0.5);
    game.ShootToward({0, 1});
    // Waits for the hit and for the win separately, because the slow motion lies between them.
    // Waiting for the win alone would miss it. The limit of 600 steps is ten seconds at 60 a
    // second.
    ASSERT_TRUE(game.RunUntil([&] { return game.gm()->numberObject_Destroy == 1; }, 10 * 60));
    EXPECT_LT(game.engine().time().timeScale, 0.5f) << "the last target breaks in slow motion";
    ASSERT_TRUE(
        game.RunUntil([&] { return game.gm()->myStateGame == kelvadi::StateGame::Win; }, 10 * 60));
    game.RunSeconds(1.5);
    // Compared with EXPECT_EQ and not EXPECT_FLOAT_EQ: a speed eased back to 0.9999 would leave
    // the game slightly slow for good.
    EXPECT_EQ(game.engine().time().timeScale, 1.0f) << "exactly 1 after the slow motion";
    EXPECT_EQ(Screen(game), "results");
    game.RunSeconds(3);  // the results book the win behind their animation
    // The results object is handed over because the player leaves from it; the tests that leave
    // from play itself pass nullptr.
    home.BackPlayToHome(&home.wellPlayer->gameObject());
    game.RunSeconds(0.6);
    EXPECT_EQ(Screen(game), "home");
    const auto& map = *home.levelCellManager;
    EXPECT_EQ(map.levelUnlock, 2) << "level 2 is the new current level";
    // Set when level 1 turns up among the map's entries. Without it the checks in the loop could
    // be skipped entirely and the test would still pass. Slots can be empty, hence the null check.
    bool sawLevelOne = false;
    for (const auto& entry : map._listEmpties)
        for (const auto& slot : entry->_dataEmpties)
            if (slot && slot->level == 1) {
                sawLevelOne = true;
                EXPECT_TRUE(slot->isUnlocked);
                EXPECT_FALSE(slot->isSelected);
            }
    EXPECT_TRUE(sawLevelOne);
    EXPECT_EQ(home.txt_level->text, "02/250") << "Play plays the new current level";
}

// A second press while a transition runs is ignored: one level loads, one
// screen takes input, the level goes once.
TEST(HubFlow, ASecondPressDuringATransitionIsIgnored) {
    // Both levels are mapped because the test moves on to level 2 after the replays.
    GameHarness game(AtHome({{kInstalled, 1}}));
    game.MapLevel(1, OneTargetLevel());
    game.MapLevel(2, OneTargetLevel());
    game.RunSeconds(0.5);
    HomeManager& home = *game.home();

    // Play twice.
    ASSERT_TRUE(game.Tap("btn_play"));
    // These calls follow the tap without a frame between them, so they arrive while the transition
    // it started is still running. They also show that the guard covers the other ways to start a
    // level, not just the one the button uses.
    home.PlayCurrentLevel();
    home.PlayNowGame();
    game.RunSeconds(0.5);
    ASSERT_TRUE(game.hasLevel());
    EXPECT_FALSE(TakesInput(home.homeCanvas.Get())) << "only the play screen takes input";
    EXPECT_TRUE(TakesInput(home.gamePlayCanvas.Get()));
    // Kept to be compared as an address. It must not be dereferenced after the reload below, which
    // puts another level object in its place.
    engine::GameObject* level = game.gm()->obj_Level.Get();

    // Replay twice: one restart.
    home.ReloadLevel();
    engine::GameObject* replayed = game.gm()->obj_Level.Get();
    // No frame has run since the call, so a replay replaces the level at once and only the rest of
    // the transition takes time. That is why the second press has to be refused by the guard and
    // cannot be merged later.
    EXPECT_NE(replayed, level);
    home.ReloadLevel();
    // Next is refused during a replay too, so the selected level is still 1 afterwards.
    home.LoadNextLevel();
    EXPECT_EQ(game.gm()->obj_Level.Get(), replayed);
    EXPECT_EQ(UserEmpty::levelSelect, 1);
    // The transition must end here, or the first press of the next step would be dropped as well.
    ASSERT_TRUE(Idle(game));
    EXPECT_TRUE(TakesInput(home.gamePlayCanvas.Get()));

    // Next twice: one level on.
    home.LoadNextLevel();
    home.LoadNextLevel();
    // The selection moves from 1 to 2 for two presses; 3 would mean that the guard let the second
    // one through.
    EXPECT_EQ(UserEmpty::levelSelect, 2);
    ASSERT_TRUE(Idle(game));

    // Home twice, and Play during the way home.
    home.BackPlayToHome(nullptr);
    home.BackPlayToHome(nullptr);
    home.PlayCurrentLevel();
    game.RunSeconds(0.6);
    EXPECT_EQ(Screen(game), "home");
    EXPECT_FALSE(game.hasLevel());
    EXPECT_TRUE(TakesInput(home.homeCanvas.Get()));
    EXPECT_FALSE(TakesInput(home.gamePlayCanvas.Get()));
}

// Counts losses up to each threshold and looks at which of the three screens is shown: the plain
// one at 4, the hint dialog at 5 and at 10, the skip dialog at 11.
TEST(HubFlow, RepeatedLossesOfOneLevelLeadToTheTooHardDialogs) {
    GameHarness game({.playLevel = 3, .levelJson = OneTargetLevel(1, {3.5f, 6})});
    HomeManager& home = *game.home();
    struct Case {
        int losses;
        const char* shown;
    };
    // Declared outside the loop so that the losses add up over the cases: 4 to begin with, then 1
    // more, 5 more and 1 more.
    int lost = 0;
    for (const Case c : {Case{4, "loseScene"}, Case{5, "toHardHint"}, Case{10, "toHardHint"},
                         Case{11, "toHardSkip"}}) {
        SCOPED_TRACE(c.losses);
        for (; lost < c.losses; ++lost) {
            // ReloadLevel is ignored during a transition, so each round waits for the last one to
            // finish before it restarts the level.
            ASSERT_TRUE(Idle(game));
            home.ReloadLevel();
            game.RunFrames(2);
            // The loss is called directly instead of being played, which keeps the eleven rounds
            // short.
            home.Lose_Scene();
        }
        EXPECT_EQ(game.gm()->Number_Lose(), c.losses);
        // All three screens are checked each time, so a dialog left open under the right one fails
        // too.
        for (const char* name : {"loseScene", "toHardHint", "toHardSkip"})
            EXPECT_EQ(game.Named(name)->activeSelf(), std::string(name) == c.shown) << name;
        EXPECT_EQ(Screen(game), "lose");
    }
    // A replay keeps the count; the next level starts it anew, and so does a win.
    ASSERT_TRUE(Idle(game));
    home.ReloadLevel();
    EXPECT_EQ(game.gm()->Number_Lose(), 11);
    ASSERT_TRUE(Idle(game));
    game.RunSeconds(0.5);
    EXPECT_FALSE(game.Named("toHardSkip")->activeSelf()) << "the replay closed the dialog";
    home.LoadNextLevel();
    EXPECT_EQ(game.gm()->Number_Lose(), 0);
    // Given a count other than 0 first, since the zero left by the next level would hide a win
    // that fails to reset it.
    game.gm()->SetNumber_Lose(6);
    home.Win_Scene();
    EXPECT_EQ(game.gm()->Number_Lose(), 0);
}

TEST(HubFlow, PauseHoldsPlayAndItsButtonsResumeReplayAndGoHome) {
    GameHarness game({.playLevel = 1, .levelJson = OneTargetLevel()});
    HomeManager& home = *game.home();
    // The harness starts straight in play here. The home canvas must be off all the same, as later
    // steps go home from this state.
    ASSERT_TRUE(home.homeCanvas);
    EXPECT_FALSE(home.homeCanvas->gameObject().activeInHierarchy())
        << "off in play, as on the way from the map";
    // A ball in flight gives the pause something visible to hold; five frames bring it under way.
    game.ShootToward({1, 1});
    game.RunFrames(5);
    std::vector<engine::GameObject*> balls;
    game.engine().FindGameObjectsWithTag("Ball", balls);
    ASSERT_EQ(balls.size(), 1u);

    ASSERT_TRUE(game.Tap("btn_pause"));
    EXPECT_TRUE(home.paused());
    // A copy, so it keeps the old place while the ball moves on.
    const Vec3 before = balls[0]->transform().position();
    EXPECT_TRUE(home.pauseGame->activeSelf());
    game.RunSeconds(1);
    EXPECT_EQ(balls[0]->transform().position(), before) << "the ball waits";
    // RunSeconds goes on stepping frames although the game's own time stands still, so the second
    // above is a real test of the pause.
    EXPECT_EQ(game.engine().time().timeScale, 0);

    // Resume: P, as the keyboard's pause.
    game.engine().input().OnNavigation(engine::NavigationAction::Pause);
    game.RunSeconds(0.5);
    EXPECT_FALSE(home.paused());
    EXPECT_FALSE(home.pauseGame->activeSelf());
    EXPECT_EQ(game.engine().time().timeScale, 1);
    // Still the same ball, as resuming does not reload the level. Being elsewhere shows that its
    // flight went on.
    EXPECT_NE(balls[0]->transform().position(), before);

    // Replay from the pause panel.
    game.engine().input().OnNavigation(engine::NavigationAction::Pause);
    game.RunFrames(1);
    ASSERT_TRUE(home.paused());
    ASSERT_TRUE(game.Tap("btn_pause_replay"));
    // Read without a frame in between: replay has to lift the pause itself, or the restarted level
    // would stand at time scale 0.
    EXPECT_FALSE(home.paused());
    EXPECT_EQ(game.engine().time().timeScale, 1);
    ASSERT_TRUE(Idle(game));
    EXPECT_TRUE(game.hasLevel());
    EXPECT_EQ(game.HudZuna(), "00/01");

    // Home from the pause panel, once it has slid away.
    game.RunSeconds(0.5);
    ASSERT_TRUE(game.Tap("btn_pause"));
    ASSERT_TRUE(home.paused());
    ASSERT_TRUE(game.Tap("btn_pause_home"));
    // Going home lifts the pause at once as well. The slide of the panel is awaited further down,
    // before its active flag is read.
    EXPECT_FALSE(home.paused());
    game.RunSeconds(0.6);
    EXPECT_EQ(Screen(game), "home");
    EXPECT_FALSE(home.pauseGame->activeSelf());
    EXPECT_EQ(game.engine().time().timeScale, 1);
    // The canvas that was off at the start of this test has to be switched on again by the way
    // home.
    EXPECT_TRUE(home.homeCanvas->gameObject().activeInHierarchy());
}

TEST(HubFlow, TheBackKeyAsksToQuitOnHomeAndDoesNothingInPlay) {
    GameHarness game(AtHome({{kInstalled, 1}}));
    game.MapLevel(1, OneTargetLevel());
    game.RunSeconds(0.5);
    HomeManager& home = *game.home();
    game.engine().input().OnBackKey();
    game.RunFrames(1);
    EXPECT_TRUE(home.quitGame->gameObject().activeSelf());
    // The report must name this dialog and no other.
    EXPECT_EQ(GameStateReport::Capture(game.engine())["dialogs"], nlohmann::json({"quitGame"}));
    // Back again closes the question; the game goes on.
    game.engine().input().OnBackKey();
    game.RunSeconds(0.6);
    EXPECT_FALSE(home.quitGame->gameObject().activeSelf());
    // The back key alone must not end the game, however often it is pressed; quitting takes the
    // dialog's confirm button below.
    EXPECT_FALSE(game.engine().quitRequested());

    home.PlayCurrentLevel();
    game.RunSeconds(0.5);
    game.engine().input().OnBackKey();
    game.RunSeconds(0.5);
    EXPECT_FALSE(home.quitGame->gameObject().activeSelf());
    EXPECT_EQ(Screen(game), "play");
    EXPECT_TRUE(game.hasLevel());

    // The quit dialog's confirm ends the game.
    home.BackPlayToHome(nullptr);
    game.RunSeconds(0.6);
    game.engine().input().OnBackKey();
    game.RunSeconds(0.6);
    ASSERT_TRUE(game.Tap("btn_quit_yes"));
    EXPECT_TRUE(game.engine().quitRequested());
}

// Sends navigation actions instead of taps, so it depends on the focus moving through the menu and
// not on screen positions.
TEST(HubFlow, TheHomeMenuWorksFromTheKeyboardAndAController) {
    GameHarness game(AtHome({{kInstalled, 1}}));
    game.MapLevel(1, OneTargetLevel());
    game.RunSeconds(0.5);
    auto* events = engine::EventSystem::Find(game.engine());
    ASSERT_NE(events, nullptr);
    // Tab walks to Play; Enter (a controller's A) presses it.
    bool reached = false;
    // Forty steps are the limit, so a focus that skips Play ends in a failed check instead of an
    // endless loop. The focus can be null before it first lands.
    for (int i = 0; i < 40 && !reached; ++i) {
        game.engine().input().OnNavigation(engine::NavigationAction::Next);
        game.RunFrames(1);
        const engine::GameObject* focused = events->focusedObject();
        reached = focused && focused->name() == "btn_play";
    }
    ASSERT_TRUE(reached) << "Tab reaches the Play button";
    game.engine().input().OnNavigation(engine::NavigationAction::Submit);
    game.RunSeconds(0.6);
    EXPECT_EQ(Screen(game), "play");
    EXPECT_TRUE(game.hasLevel());
    // A controller's Start pauses; B (back) in play does nothing; Start again resumes.
    game.engine().input().OnNavigation(engine::NavigationAction::Pause);
    game.RunFrames(1);
    EXPECT_TRUE(game.home()->paused());
    // The game is paused at this point, and back must neither resume it nor leave the level.
    game.engine().input().OnNavigation(engine::NavigationAction::Back);
    game.RunFrames(1);
    EXPECT_TRUE(game.home()->paused());
    game.engine().input().OnNavigation(engine::NavigationAction::Pause);
    game.RunFrames(1);
    EXPECT_FALSE(game.home()->paused());
}

TEST(HubFlow, OutsidePagesOpenOnlyWithTheNetworkAndTheAudioSwitchesFlip) {
    std::vector<std::string> opened;
    HarnessOptions options = AtHome({{kInstalled, 1}});
    // Addresses are collected instead of opened. The vector is declared before the game, so it
    // outlives the callback that refers to it.
    options.openBrowser = [&](const std::string& address) {
        opened.push_back(address);
        return true;
    };
    GameHarness game(std::move(options));
    game.RunSeconds(0.5);
    HomeManager& home = *game.home();
    // The probe stands in for the network, which makes both answers available on a machine with or
    // without one.
    UtilsGame::SetReachabilityProbe([] { return false; });
    home.OpenPrivacy();
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(home.networdConnect->gameObject().activeSelf());
    UtilsGame::SetReachabilityProbe([] { return true; });
    home.OpenPrivacy();
    home.OpenTermsOfServies();
    // Exactly two addresses: the request made without the network was dropped and is not opened
    // later, once the network is back.
    EXPECT_EQ(opened, (std::vector<std::string>{"https://kelvadi.example/privacy",
                                                "https://kelvadi.example/terms"}));

    game.RunSeconds(0.6);
    // The notice is closed before the audio switches are tapped, and the closing gets its time to
    // finish.
    ASSERT_TRUE(game.Tap("btn_network_ok"));
    game.RunSeconds(0.6);
    EXPECT_FALSE(home.networdConnect->gameObject().activeSelf());

    // The starting state is read rather than assumed, so the test holds for either default.
    const bool musicWas = game.sound()->isMusicON();
    ASSERT_TRUE(game.Tap("music"));
    EXPECT_NE(game.sound()->isMusicON(), musicWas);
    EXPECT_EQ(home.music->sprite, musicWas ? "icon_music_off" : "icon_music");
    const bool effectsWere = game.sound()->isSoundON();
    ASSERT_TRUE(game.Tap("sound"));
    EXPECT_NE(game.sound()->isSoundON(), effectsWere);
    EXPECT_EQ(home.sound->sprite, effectsWere ? "icon_sound_off" : "icon_sound");
}

// Plays on through failing saves and checks three things: one message to the player, progress that
// stays readable, and no message for later failures.
TEST(HubFlow, AStoreThatCannotSaveIsToldOnceAndNoCounterGoesBack) {
    // Every write fails, as on a full disk; what was set stays readable.
    engine::MemoryPreferenceStore* disk = nullptr;
    GameHarness game({.playLevel = 1,
                      .levelJson = OneTargetLevel(),
                      .openStore = [&disk]() -> std::unique_ptr<engine::PreferenceStore> {
                          auto store = std::make_unique<engine::MemoryPreferenceStore>();
                          // Set before the harness receives the store, so even the writes made
                          // during start-up fail.
                          store->SetFlushFails(true);
                          // A plain pointer for looking at the store, which the harness owns. It
                          // is good for as long as the game lives.
                          disk = store.get();
                          return store;
                      }});
    ASSERT_NE(disk, nullptr);
    HomeManager& home = *game.home();
    game.ShootToward({0, 1});
    ASSERT_TRUE(
        game.RunUntil([&] { return game.gm()->myStateGame == kelvadi::StateGame::Win; }, 10 * 60));
    game.RunSeconds(1);  // the results book the win as they come in
    // Still 0 although the win has been booked: nothing reached the disk.
    EXPECT_EQ(disk->GetFlushCount(), 0);
    ASSERT_TRUE(home.toastManager);
    EXPECT_TRUE(home.toastManager->isShowing());
    EXPECT_EQ(home.toastManager->txt_messenge->text, HomeManager::kSaveFailedMessage);
    EXPECT_EQ(UtilsGame::GetLevelAllUnlocked(), 2) << "the win stays in memory";
    // Set in memory and then passed to a store that cannot keep it; the value has to survive the
    // trip home below.
    UserEmpty::userPoint = 7;
    UtilsGame::setUserPoint();
    const int points = UserEmpty::userPoint;
    // The game goes on: the next level plays, and its writes fail quietly.
    game.RunSeconds(4);
    // The first message must be gone before the next failing write, or a repeated one could not be
    // told from it.
    ASSERT_FALSE(home.toastManager->isShowing());
    home.LoadNextLevel();
    ASSERT_TRUE(Idle(game));
    EXPECT_TRUE(game.hasLevel());
    UtilsGame::setHint();
    EXPECT_FALSE(home.toastManager->isShowing()) << "told once";
    home.BackPlayToHome(nullptr);
    game.RunSeconds(0.6);
    EXPECT_EQ(UserEmpty::userPoint, points);
    EXPECT_EQ(home.list_score.at(0)->text, "07");
    // The map is built from progress that exists only in memory, so level 2 has to be open here
    // too.
    EXPECT_EQ(home.levelCellManager->levelUnlock, 2);
}

// The harness starts on 250, the last level, where adding one would select a level that does not
// exist.
TEST(HubFlow, NextOnTheLastLevelStaysOnIt) {
    GameHarness game({.playLevel = 250, .levelJson = OneTargetLevel()});
    ASSERT_TRUE(game.hasLevel());
    game.home()->LoadNextLevel();
    // The selection stays at 250 and is not wrapped to 1. The press still runs a transition, which
    // ends with a level loaded.
    EXPECT_EQ(UserEmpty::levelSelect, 250);
    ASSERT_TRUE(Idle(game));
    EXPECT_TRUE(game.hasLevel()) << "level 250 is played again";
    EXPECT_EQ(game.HudLevel(), "250");
}
