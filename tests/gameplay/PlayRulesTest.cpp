// The play controller's rules: counting and the HUD, the verdicts of the
// ball path and the push-block path, the wheel icon and the state codes.
//
// The shipped levels have no target objects yet, so targets are put in
// place with the calls level objects make (LevelInfor::SetNumberObject,
// Increase_Number_Object), and push blocks with the calls a struck block and
// a landed block make (PushBlockStarted, CheckBlockPushWinLose).
#include <gtest/gtest.h>

#include "helpers/GameHarness.h"

using namespace testing_helpers;
using namespace kelvadi;

namespace {

// Plays small test levels to a verdict and checks the state, sounds, screen and HUD on the way. A
// shot uses up one allowed ball; when a ball ends, the manager weighs targets done, balls left and
// balls still flying, and wins, loses or loads the next ball. A moving push block holds that
// decision back until a landing takes it, at once for the last block and after a wait otherwise.
// The target total is static in LevelInfor, so tests set it after the harness has its level up and
// before the shot that is to be judged.
constexpr Vec2 kDown{0, -1};  // straight into the exit below the slingshot
constexpr Vec2 kUp{0, 1};     // to the roof and back: about two seconds

// Pause and None do not count as decided, so a loop waiting on this runs on through them.
bool Decided(const GameHarness& game) {
    const StateGame s = game.gm()->myStateGame;
    return s == StateGame::Win || s == StateGame::Lose;
}

// A test level allowing `balls` balls.
HarnessOptions Level(int balls) {
    return {.playLevel = 7, .levelJson = LevelJson({.numberBall = balls})};
}
// `targets` target objects in the level, `done` of them dealt with.
void SetTargets(GameHarness& game, int targets, int done) {
    LevelInfor::SetNumberObject(targets);
    // Uses the real counting call, which also plays the target sound and updates the HUD. Tests
    // that look at sounds therefore clear them after this setup.
    for (int i = 0; i < done; ++i) game.gm()->Increase_Number_Object();
}

}  // namespace

// ------------------------------------------------------------ counting, HUD

TEST(PlayCounting, TheHudCountsBallsUsedOverBallsAllowedInTwoDigits) {
    GameHarness game({.playLevel = 5, .levelJson = LevelJson({.numberBall = 3})});
    EXPECT_EQ(game.HudZuna(), "00/03");
    EXPECT_EQ(game.HudTagert(), "00/00");
    EXPECT_EQ(game.HudLevel(), "05");
    // The upward shot is still in flight at the checks below, which shows that a ball counts as
    // used when it is launched and not when it ends.
    game.ShootToward(kUp);
    EXPECT_EQ(game.HudZuna(), "01/03");
    EXPECT_EQ(game.gm()->numberBall_Current, 1);

    HomeManager& home = *game.home();
    // Two digits are a minimum width: 1 is padded to "01", while 250 keeps all three.
    const std::pair<int, const char*> levels[] = {{1, "01"}, {7, "07"}, {12, "12"}, {250, "250"}};
    for (const auto& [level, text] : levels) {
        home.UpdateLevelGame(level);
        EXPECT_EQ(game.HudLevel(), text);
    }
    home.UpdateZuna(3, 120);
    EXPECT_EQ(game.HudZuna(), "03/120");
}

TEST(PlayCounting, OnlyABrokenTargetPlaysTheTargetSound) {
    GameHarness game({.playLevel = 5, .levelJson = LevelJson({})});
    LevelInfor::SetNumberObject(2);
    game.ClearSounds();
    // Refreshing the label with nothing done must stay silent; the sound belongs to a target being
    // counted.
    game.home()->UpdateTagert(0, 2);
    EXPECT_EQ(game.HudTagert(), "00/02");
    EXPECT_TRUE(game.SoundsPlayed().empty());

    game.gm()->Increase_Number_Object();
    EXPECT_EQ(game.HudTagert(), "01/02");
    EXPECT_EQ(game.SoundsPlayed(), std::vector<int>{SoundManager::BREARK_TAGERT});
    // The counter pulses: up to 1.5 and back to 1 within half a second.
    engine::Transform& label = game.home()->txt_tagert->transform();
    // The first check falls near the peak of the pulse, hence the loose tolerance. The second
    // comes 0.55 s after the start, when the tween is over and the scale must be exactly 1.
    game.RunSeconds(0.25);
    EXPECT_NEAR(label.localScale().x, 1.5f, 0.05f);
    game.RunSeconds(0.3);
    EXPECT_FLOAT_EQ(label.localScale().x, 1.0f);
}

TEST(PlayCounting, AStarAfterTheVerdictIsNotCounted) {
    GameHarness game(Level(1));
    GameManager& gm = *game.gm();
    gm.Increase_Number_Star();
    EXPECT_EQ(gm.numberStar_Current, 1);
    game.ShootToward(kDown);
    ASSERT_TRUE(game.RunUntil([&] { return Decided(game); }, 120));
    ASSERT_EQ(gm.myStateGame, StateGame::Win);
    gm.Increase_Number_Star();
    EXPECT_EQ(gm.numberStar_Current, 1);
    EXPECT_EQ(game.ScreenShown(), "results");
    // Code 3 sets Lose, so the star is refused after either verdict, not just after the win
    // reached by play.
    gm.setStateGame(3);
    gm.Increase_Number_Star();
    EXPECT_EQ(gm.numberStar_Current, 1);
}

// ------------------------------------------------------------- ball path

TEST(PlayDecisions, TheEndOfABallDecidesByTargetsAndBallsLeft) {
    // In the last case the first ball ends with one of two balls used and a target left, so play
    // goes on; the second ends with two of two used and loses. Rows that finish on the first ball
    // leave afterSecondBall at None, and it is not read.
    struct Case {
        const char* name;
        int balls, targets, done;
        StateGame afterFirstBall;
        StateGame afterSecondBall;  // when a second ball was loaded
    };
    const Case cases[] = {
        {"no targets: the first ball wins", 1, 0, 0, StateGame::Win, StateGame::None},
        {"targets done: wins though balls remain", 3, 2, 2, StateGame::Win, StateGame::None},
        {"one ball, a target left: lost", 1, 1, 0, StateGame::Lose, StateGame::None},
        {"a ball left: the next one loads", 2, 1, 0, StateGame::Start, StateGame::Lose},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameHarness game(Level(c.balls));
        SetTargets(game, c.targets, c.done);
        game.ClearSounds();
        // Kept before the shot, because loadedBall() may be a different ball, or none, once this
        // one has gone.
        engine::GameObject* first = &game.loadedBall()->gameObject();
        game.ShootToward(kDown);
        ASSERT_TRUE(game.RunUntil([&] { return !first->activeSelf(); }, 60))
            << "the ball reached the exit";
        game.RunFrames(1);
        EXPECT_EQ(game.gm()->myStateGame, c.afterFirstBall);
        // The comparisons turn into 1 or 0, so they serve both as the expected play counts and as
        // conditions for the screen. When a ball is left both are 0 and the play screen must still
        // be up.
        const int wins = c.afterFirstBall == StateGame::Win,
                  losses = c.afterFirstBall == StateGame::Lose;
        EXPECT_EQ(game.PlayCount(SoundManager::WINNER), wins);
        EXPECT_EQ(game.PlayCount(SoundManager::LOSE), losses);
        EXPECT_EQ(game.ScreenShown(), wins ? "results" : losses ? "lose" : "play");
        if (c.afterFirstBall != StateGame::Start) {
            EXPECT_EQ(game.ActiveBalls(), 0);
            continue;
        }
        ASSERT_NE(game.loadedBall(), nullptr) << "the next ball waits in the slingshot";
        EXPECT_TRUE(game.sling()->isBallCanSpawn);
        // Only the case with two balls allowed gets this far, so the text can be fixed.
        EXPECT_EQ(game.HudZuna(), "01/02");
        game.ShootToward(kDown);
        ASSERT_TRUE(game.RunUntil([&] { return Decided(game); }, 60));
        EXPECT_EQ(game.gm()->myStateGame, c.afterSecondBall);
        // Sounds were cleared before the first shot, so a count of 1 also proves that the first
        // ball's end did not play it.
        EXPECT_EQ(game.PlayCount(SoundManager::LOSE), 1);
    }
}

TEST(PlayDecisions, WithTwoBallsInPlayTheFirstToEndOnlyWinsAndTheLastDecides) {
    // The extra ball does not use up the allowance. With two allowed, the shot makes it one used,
    // so a ball is still left when both have ended and the slingshot loads it; had the extra
    // counted, the level would be lost.
    struct Case {
        const char* name;
        int balls;
        bool targetsDone;
        StateGame afterFirst;
        StateGame afterLast;
        bool nextBallAfterLast;
    };
    const Case cases[] = {
        {"targets done: the first end wins", 1, true, StateGame::Win, StateGame::Win, false},
        {"no ball left: only the last end loses", 1, false, StateGame::Start, StateGame::Lose,
         false},
        {"a ball left: only the last end loads it", 2, false, StateGame::Start, StateGame::Start,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameHarness game(Level(c.balls));
        SetTargets(game, 1, c.targetsDone ? 1 : 0);
        game.ShootToward(kUp);
        // Starts low and heads straight down while the shot ball goes up to the roof first, which
        // fixes the order in which they end.
        BallController& extra =
            game.LaunchExtraBall({2, -6}, kDown, 14);  // an extra ball, ends first
        ASSERT_EQ(game.ActiveBalls(), 2);
        ASSERT_TRUE(game.RunUntil([&] { return !extra.gameObject().activeSelf(); }, 60));
        game.RunFrames(1);
        EXPECT_EQ(game.gm()->myStateGame, c.afterFirst);
        if (c.afterFirst == StateGame::Win) {
            EXPECT_EQ(game.ActiveBalls(), 0) << "the ball still flying went back to the pool";
            continue;
        }
        EXPECT_EQ(game.ActiveBalls(), 1);
        ASSERT_NE(game.sling(), nullptr);
        EXPECT_FALSE(game.sling()->isBallCanSpawn) << "no ball is loaded while one is in play";
        EXPECT_EQ(game.PlayCount(SoundManager::LOSE), 0);

        // Waits for either outcome, since the case with a ball left never reaches a verdict here.
        ASSERT_TRUE(game.RunUntil([&] { return Decided(game) || game.loadedBall(); }, 4 * 60));
        EXPECT_EQ(game.gm()->myStateGame, c.afterLast);
        EXPECT_EQ(game.loadedBall() != nullptr, c.nextBallAfterLast);
        EXPECT_EQ(game.PlayCount(SoundManager::LOSE), c.afterLast == StateGame::Lose ? 1 : 0);
    }
}

// --------------------------------------------------------- push-block path

TEST(PushBlocks, ABallEndingWhileABlockMovesDecidesNothingAndTheLastLandingDecidesAtOnce) {
    GameHarness game(Level(1));
    GameManager& gm = *game.gm();
    SetTargets(game, 1, 0);
    gm.totalNumberPushOjbect = 1;
    game.ShootToward(kDown);
    // Must come before the ball reaches the exit. With its only ball gone and the target standing,
    // the level would otherwise be lost there and then.
    gm.PushBlockStarted();  // the ball knocked the block away
    game.RunSeconds(1);
    EXPECT_EQ(game.ActiveBalls(), 0);
    EXPECT_EQ(gm.myStateGame, StateGame::Start) << "the ball's end waits for the block";

    // The target has to be counted before the landing is reported, because the last landing
    // decides within the call. The other way round it would see 0 of 1 done with no ball left, and
    // lose.
    gm.Increase_Number_Object();  // the block fell out: its target is done
    gm.CheckBlockPushWinLose();   // and it was the last push block
    EXPECT_EQ(gm.myStateGame, StateGame::Win);
    EXPECT_EQ(game.PlayCount(SoundManager::WINNER), 1);
}

// Measured from the shot, the landings come at 0.5 s, 3 s and 4.5 s, with a new push at 2 s. The
// first wait would have run out at 2.5 s and the second at 5 s, but each is replaced before then.
// Only the third runs its course, so the loss falls at about 6.5 s, between the checks at 6.4 s
// and 6.6 s.
TEST(PushBlocks, TheDecisionComesTwoSecondsAfterTheLastLandingAndANewPushOrLandingRestartsIt) {
    GameHarness game(Level(1));
    GameManager& gm = *game.gm();
    SetTargets(game, 1, 0);
    // Three landings follow, so with four blocks none of them is the last, and each takes the
    // delayed route instead of deciding at once.
    gm.totalNumberPushOjbect = 4;
    game.ShootToward(kDown);
    gm.PushBlockStarted();
    game.RunSeconds(0.5);
    ASSERT_EQ(game.ActiveBalls(), 0);

    gm.CheckBlockPushWinLose();  // lands; two blocks remain in the level
    game.RunSeconds(1.5);
    EXPECT_EQ(gm.myStateGame, StateGame::Start);
    gm.PushBlockStarted();  // another block moves: the wait is off
    game.RunSeconds(1);
    EXPECT_EQ(gm.myStateGame, StateGame::Start) << "2.5 s after the first landing";
    gm.CheckBlockPushWinLose();  // lands: the 2 s start again
    game.RunSeconds(1.5);
    EXPECT_EQ(gm.myStateGame, StateGame::Start);
    gm.CheckBlockPushWinLose();  // one more lands (it was never counted as moving): again
    game.RunSeconds(1.9);
    EXPECT_EQ(gm.myStateGame, StateGame::Start);
    game.RunSeconds(0.2);
    EXPECT_EQ(gm.myStateGame, StateGame::Lose);
    EXPECT_EQ(game.PlayCount(SoundManager::LOSE), 1);
    EXPECT_EQ(gm.Number_Lose(), 1);
}

TEST(PushBlocks, AVerdictCancelsThePendingWait) {
    GameHarness game(Level(2));
    GameManager& gm = *game.gm();
    SetTargets(game, 1, 0);
    // With one block more than lands, the landing starts a wait. A total of 1 would decide at once
    // and leave nothing to cancel.
    gm.totalNumberPushOjbect = 2;
    gm.PushBlockStarted();
    gm.CheckBlockPushWinLose();
    ASSERT_TRUE(gm.corountine) << "a wait is pending";
    gm.Increase_Number_Object();
    // The block has already landed, so no moving block holds this decision back.
    gm.CheckBallWinLose();  // a ball ended with the targets done
    ASSERT_EQ(gm.myStateGame, StateGame::Win);
    EXPECT_FALSE(gm.corountine);
    // Longer than the 2 s wait, so a wait that survived the verdict would have fired by now and
    // could show up as a second winner sound.
    game.RunSeconds(2.5);
    EXPECT_EQ(gm.myStateGame, StateGame::Win);
    EXPECT_EQ(game.PlayCount(SoundManager::WINNER), 1);
}

TEST(PushBlocks, TheBlockDecisionLeavesAVerdictStanding) {
    for (const bool won : {true, false}) {
        SCOPED_TRACE(won ? "after a win" : "after a loss");
        GameHarness game(Level(1));
        GameManager& gm = *game.gm();
        // No targets makes the first ball win; one untouched target makes it lose.
        SetTargets(game, won ? 0 : 1, 0);
        game.ShootToward(kDown);
        ASSERT_TRUE(game.RunUntil([&] { return Decided(game); }, 60));
        game.RunFrames(1);  // the level goes at the end of the verdict's frame
        const StateGame verdict = gm.myStateGame;
        ASSERT_EQ(verdict, won ? StateGame::Win : StateGame::Lose);
        game.ClearSounds();

        gm.CheckWinLoseCondition();
        // Two blocks and one landing send the call down the delayed route, and the 2.2 s run
        // outlasts its wait. Together with the direct call above, both ways to a block decision
        // are tried against a standing verdict.
        gm.totalNumberPushOjbect = 2;
        gm.PushBlockStarted();
        gm.CheckBlockPushWinLose();
        game.RunSeconds(2.2);
        EXPECT_EQ(gm.myStateGame, verdict);
        EXPECT_TRUE(game.SoundsPlayed().empty());
        EXPECT_EQ(gm.Number_Lose(), won ? 0 : 1) << "the lose screen opens once";
    }
}

TEST(PushBlocks, TheBlockDecisionDoesNotLoseWhileTheLastBallFlies) {
    GameHarness game(Level(1));
    GameManager& gm = *game.gm();
    SetTargets(game, 1, 0);
    gm.totalNumberPushOjbect = 1;
    game.ShootToward(kUp);
    gm.PushBlockStarted();
    game.RunSeconds(0.3);
    // The only ball is used and the target stands, so the counts alone would mean a loss; the ball
    // in flight is what prevents it, since it could still hit the target.
    gm.CheckBlockPushWinLose();  // the last block lands while the ball flies
    EXPECT_EQ(gm.myStateGame, StateGame::Start);
    EXPECT_EQ(game.ActiveBalls(), 1);
    ASSERT_TRUE(game.RunUntil([&] { return Decided(game); }, 4 * 60));
    EXPECT_EQ(gm.myStateGame, StateGame::Lose) << "the ball's own end decided";
    EXPECT_EQ(game.PlayCount(SoundManager::LOSE), 1);
}

// ------------------------------------------------------ wheel icon, states

TEST(PlayLevels, TheWheelIconShowsOnWheelLevelsWhoseWheelWasNotGiven) {
    GameHarness game({.playLevel = 1});
    // Marks level 60's wheel as given before the cases run, so its row expects no icon. The rows
    // for 15, 25, 30 and 50 show that being a multiple of five or ten is not enough.
    UtilsGame::setCheckedBonusLevel(60);
    const std::pair<int, bool> cases[] = {
        {5, true},   {10, true},  {20, true},  {40, true},  {80, true},  {240, true}, {60, false},
        {15, false}, {25, false}, {30, false}, {50, false}, {45, false}, {1, false}};
    for (const auto& [level, shown] : cases) {
        SCOPED_TRACE(level);
        // The level's file has to be mapped and the level selected before ReloadLevel, which loads
        // whatever levelSelect names.
        game.MapLevel(level, LevelJson({}));
        UserEmpty::levelSelect = level;
        // A replay while the last one fades in is ignored.
        ASSERT_TRUE(game.RunUntil([&] { return !game.home()->transitionRunning(); }, 60));
        game.home()->ReloadLevel();
        game.RunFrames(1);
        ASSERT_NE(game.gm()->obj_Level, nullptr);
        EXPECT_EQ(game.gm()->obj_Level->name(), "Level_" + std::to_string(level) + "(Clone)");
        EXPECT_EQ(game.home()->wheelIcon->gameObject().activeSelf(), shown);
    }
}

TEST(PlayLevels, StateCodesSetTheStateAndShowOrHideTheLevel) {
    GameHarness game(Level(1));
    GameManager& gm = *game.gm();
    engine::GameObject& level = *gm.obj_Level;
    struct Step {
        int code;
        StateGame state;
        bool levelShown;
    };
    // The rows build on one another, as each starts from the state the last one left. Code 9 is
    // unknown and changes nothing, whether the level is hidden or shown. The verdict codes leave
    // visibility alone: 3 follows a shown level and keeps it shown, 4 follows a pause and keeps it
    // hidden. Codes 0 and -1 bring it back.
    const Step steps[] = {
        {2, StateGame::Pause, false}, {9, StateGame::Pause, false}, {1, StateGame::Start, true},
        {9, StateGame::Start, true},  {3, StateGame::Lose, true},   {2, StateGame::Pause, false},
        {4, StateGame::Win, false},   {0, StateGame::None, true},   {-1, StateGame::None, true},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.code);
        gm.setStateGame(s.code);
        EXPECT_EQ(gm.myStateGame, s.state);
        EXPECT_EQ(level.activeSelf(), s.levelShown);
    }
    // Paused and resumed, the level still plays.
    gm.setStateGame(2);
    gm.setStateGame(1);
    game.RunFrames(1);
    ASSERT_NE(game.loadedBall(), nullptr);
    game.ShootToward(kDown);
    EXPECT_TRUE(game.RunUntil([&] { return Decided(game); }, 60));
    EXPECT_EQ(gm.myStateGame, StateGame::Win);
}

TEST(PlayLevels, APausedAndResumedLevelCountsItsTargetsOnce) {
    GameHarness game({.playLevel = 3});  // two breakable targets
    ASSERT_EQ(LevelInfor::GetNumberObject(), 2);
    EXPECT_EQ(game.HudTagert(), "00/02");
    // Pausing hides the level and resuming activates it again, targets included. If they
    // registered on each activation, the total would grow from 2 to 4 and then 6, and the level
    // could not be won. The frames in between let anything that runs on activation happen before
    // the next switch.
    for (int i = 0; i < 2; ++i) {
        game.gm()->setStateGame(2);
        game.RunFrames(1);
        game.gm()->setStateGame(1);
        game.RunFrames(1);
    }
    EXPECT_EQ(LevelInfor::GetNumberObject(), 2);
}
