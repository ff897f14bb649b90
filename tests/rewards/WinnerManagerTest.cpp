/*
 * Wins are fed to a results screen, time is run forward, and the tests compare what was stored,
 * shown, played and reported. A fresh ResultsScreen is built for each test, or for each pass where
 * a setting such as sound or sign-in changes. Win is used where the finished sequence matters;
 * initWinner followed by Seconds is used to stop part-way through. Expectations read three places
 * that have to agree: the store behind UtilsGame, the running totals in UserEmpty, and the widgets
 * of the screen. Several tests win repeatedly on one screen, so the order of their rows is part of
 * what they check.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "frontend/SoundManager.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Button.h"
#include "rewards/ResultsScreen.h"
#include "rewards/TryFreeManager.h"
#include "services/RecordingGameServices.h"

using namespace kelvadi;
using results_test::ResultsScreen;

namespace {

// Expected and actual bookings share this shape, so a table row can list the whole state after a
// win. Points and stars are totals over the game; levelStars is the best result of one level.
struct Booked {
    int points, stars, levelStars, unlocked;
};

// Reads back through UtilsGame and not from UserEmpty, so a win that changed just the memory copy
// would show up as a difference.
Booked Store(int level) {
    return {UtilsGame::getUserPoint(), UtilsGame::getUserStar(), UtilsGame::GetStarForLevel(level),
            UtilsGame::GetLevelAllUnlocked()};
}

// Sprite and size are checked as a pair because the title images differ in size: a new sprite left
// with the previous size would be stretched.
struct Title {
    std::string sprite;
    engine::Vec2 size;
};

Title TitleOf(const WinnerManager& w) {
    return {w.txt_title->sprite, w.txt_title->GetComponent<engine::RectTransform>()->sizeDelta()};
}

}  // namespace

// Level 7 won three times in a row: first with 2 stars, then better, then
// worse. Each star pays once, the best stays, the next level opens once.
TEST(WinnerManager, BooksOnlyNewStarsAndPlaysTheSequenceOfTheStarsWon) {
    ResultsScreen s;
    ASSERT_TRUE(s.winner);
    // With 7 as the highest open level, the first win has to raise it to 8 and the two repeats
    // have to leave it there.
    UtilsGame::SetLevelAllUnlocked(7);
    UserEmpty::levelSelect = 7;

    struct Case {
        int star;
        Booked after;
        Title title;
        int starsShown;
        bool fireworks;
    };
    // The totals follow the best result, the picture follows this win. Two stars pay 2; three
    // stars then pay 3 - 2 = 1, giving 3; one star pays nothing and the total stays 3, yet the
    // last row still shows title 0 and a single star.
    const Case cases[] = {
        {2, {2, 2, 2, 8}, {"result_title_1", {984, 310}}, 2, false},
        {3, {3, 3, 3, 8}, {"result_title_2", {815, 304}}, 3, true},
        {1, {3, 3, 3, 8}, {"result_title_0", {864, 377.6f}}, 1, false},
    };
    // Store and screen carry over from row to row, so the rows can't be reordered or run alone
    // without new expected totals.
    for (const Case& c : cases) {
        SCOPED_TRACE("stars " + std::to_string(c.star));
        // Cleared so that the event comparison below sees the report of this win and no earlier
        // one.
        s.events.clear();
        s.Win(7, c.star);

        const Booked b = Store(7);
        EXPECT_EQ(b.points, c.after.points);
        EXPECT_EQ(b.stars, c.after.stars);
        EXPECT_EQ(b.levelStars, c.after.levelStars);
        EXPECT_EQ(b.unlocked, c.after.unlocked);
        EXPECT_EQ(UserEmpty::userPoint, c.after.points) << "memory and store agree";

        const Title t = TitleOf(*s.winner);
        EXPECT_EQ(t.sprite, c.title.sprite);
        EXPECT_FLOAT_EQ(t.size.x, c.title.size.x);
        EXPECT_FLOAT_EQ(t.size.y, c.title.size.y);
        // A scale of 1 means the title's pop has come to rest at its normal size.
        EXPECT_FLOAT_EQ(s.winner->txt_title->transform().localScale().x, 1);
        EXPECT_EQ(s.StarsShown(), c.starsShown);
        EXPECT_EQ(s.winner->firework01->activeSelf(), c.fireworks);

        // The level and the star total are padded to two digits, the point total is not: after the
        // first row they read "07", "02" and "2". The literal "0" in front of the stars works
        // because the totals here stay below 10.
        EXPECT_EQ(s.winner->txt_Level->text, "07");
        EXPECT_EQ(s.winner->txt_highscore->text, std::to_string(c.after.points));
        EXPECT_EQ(s.winner->txt_star->text, "0" + std::to_string(c.after.stars));
        // The event carries the stars of this win, not the stored best, so the third row ends in
        // 01 although the level keeps 3. Comparing the whole list also catches a second report.
        EXPECT_EQ(s.events,
                  std::vector<std::string>{"LEVEL_07_WINSTAR_0" + std::to_string(c.star)});
        for (const engine::CanvasGroup* button :
             {s.winner->btn_next.Get(), s.winner->btn_replay.Get(), s.winner->btn_home.Get(),
              s.winner->btn_newskin.Get()})
            EXPECT_FLOAT_EQ(button->alpha, 1) << button->gameObject().name();
    }
}

TEST(WinnerManager, WithoutStarsTheButtonsFadeInWhileTheTitlePops) {
    ResultsScreen s;
    ASSERT_TRUE(s.winner);
    // Started directly so that time can be stopped a quarter second after the slide-in, while the
    // title is still moving.
    s.winner->initWinner(3, 0);
    s.Seconds(WinnerManager::kSlideInSeconds + 0.25);

    const Title t = TitleOf(*s.winner);
    EXPECT_EQ(t.sprite, "result_title_0");
    EXPECT_FLOAT_EQ(t.size.x, 864);
    // Together with the alpha check below, this shows that the buttons don't wait for the title:
    // they are fully visible while its tween still runs.
    EXPECT_TRUE(s.engine.tweens().IsTweening(s.winner->txt_title->transform())) << "title pops";
    EXPECT_FLOAT_EQ(s.winner->btn_next->alpha, 1);
    EXPECT_EQ(s.StarsShown(), 0);
    for (const auto& star : s.winner->starManager) EXPECT_FALSE(star->gameObject().activeSelf());
    EXPECT_EQ(UtilsGame::GetLevelAllUnlocked(), 4) << "a win without stars still opens the next";
    EXPECT_EQ(UtilsGame::getUserPoint(), 0);
}

// The bonus panel and its offer over one run: the offer from level 5, bonus
// levels 10..50 by ten and then every multiple of 30, hint and skip in turn.
TEST(WinnerManager, OffersAFreeHintOrSkipOnBonusLevelsInTurn) {
    ResultsScreen s;
    ASSERT_TRUE(s.winner);
    struct Case {
        int level;
        const char* label;
        bool panel, widget;
        // A null offer also marks the level as no bonus level; the IsBonusLevel check below relies
        // on that.
        const char* offer;  // nullptr: none prepared by this win
    };
    // The edges of the rule: 4 is below the first offer, 51 and 59 lie past the tens, 70 is a
    // multiple of ten but not of 30, and 60 and 90 are bonus levels again. The four plain levels
    // after 30 come before 60, which still gets the skip that follows the hint of 30.
    const Case cases[] = {
        {4, "04", true, false, nullptr},
        {5, "05", false, true, nullptr},
        {10, "10", true, true, "FREE HINT  <sprite=0>"},
        {20, "20", true, true, "FREE SKIP  <sprite=1>"},
        {30, "30", true, true, "FREE HINT  <sprite=0>"},
        {51, "51", false, true, nullptr},
        {59, "59", false, true, nullptr},
        {70, "70", false, true, nullptr},
        {123, "123", false, true, nullptr},
        {60, "60", true, true, "FREE SKIP  <sprite=1>"},
        {90, "90", true, true, "FREE HINT  <sprite=0>"},
    };
    TryFreeManager& offer = *s.winner->tryFreeManager;
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        // A marker text, so that a win that prepares no offer can be told from one that writes the
        // same label again.
        offer.txt_title->text = "untouched";
        s.Win(c.level, 2);
        EXPECT_EQ(s.winner->txt_Level->text, c.label);
        EXPECT_EQ(s.winner->gameBonus->gameObject().activeSelf(), c.panel);
        EXPECT_EQ(offer.gameObject().activeSelf(), c.widget);
        EXPECT_EQ(WinnerManager::IsBonusLevel(c.level), c.offer != nullptr);
        if (!c.offer) {
            EXPECT_EQ(offer.txt_title->text, "untouched");
            continue;
        }
        EXPECT_FLOAT_EQ(s.winner->gameBonus->alpha, 1);
        EXPECT_TRUE(s.winner->gameBonus->interactable());
        EXPECT_EQ(offer.txt_title->text, c.offer);
        // The expected icon is derived from the label, so exactly one of hint and skip has to be
        // active, and it has to match the text.
        const bool hint = std::string(c.offer).find("HINT") != std::string::npos;
        // The order matters: the label's <sprite=0> and <sprite=1> are positions in this list, so
        // swapping the names would put the wrong icon beside the text.
        EXPECT_EQ(offer.txt_title->sprites, (std::vector<std::string>{"icon_hint", "icon_skip"}));
        EXPECT_EQ(offer.hint->activeSelf(), hint);
        EXPECT_EQ(offer.skip->activeSelf(), !hint);
        EXPECT_TRUE(offer.root_TryFree->activeSelf());
    }
}

TEST(WinnerManager, TheSecondAndThirdStarsShareASoundAndSoundOffSilencesThem) {
    for (const bool soundOn : {true, false}) {
        SCOPED_TRACE(soundOn ? "sound on" : "sound off");
        ResultsScreen s;
        ASSERT_TRUE(s.winner);
        auto& sound = s.engine.CreateGameObject("Sound").AddComponent<SoundManager>();
        sound.setSound(soundOn);
        s.Win(8, 3);

        // Sources are gathered in playing order, so index 0 belongs to the first star and the
        // comparisons below can tell which stars share a source.
        std::vector<engine::AudioSourceId> sources;
        for (const auto& e : s.audio->events())
            if (e.clip == "star") sources.push_back(e.source);
        if (!soundOn) {
            EXPECT_TRUE(sources.empty());
        } else {
            ASSERT_EQ(sources.size(), 3u);
            EXPECT_NE(sources[0], sources[1]);
            EXPECT_EQ(sources[1], sources[2]);
            EXPECT_EQ(sources[0], s.winner->starManagerSound[0]->sourceId());
        }
        // The instance is static and outlasts the pass, while the screen and its engine end here;
        // clearing it lets the next pass start without the old sound manager.
        SoundManager::Instance = nullptr;
    }
}

TEST(WinnerManager, ReportsTheStarTotalOnlyWhenSignedIn) {
    for (const bool signedIn : {false, true}) {
        SCOPED_TRACE(signedIn ? "signed in" : "signed out");
        ResultsScreen s;
        ASSERT_TRUE(s.winner);
        auto board = std::make_shared<RecordingGameServices>();
        board->signedIn = signedIn;
        GPSManager::UseServices(board);
        GPSManager::SetStarLeaderboardId("stars-board");
        // Level 9 has no stars yet in this pass, so all three count as new and the board has to
        // receive the total 40 + 3 = 43, not the 3 just won.
        UserEmpty::UserStar = 40;
        s.Win(9, 3);
        if (signedIn)
            EXPECT_EQ(board->reports,
                      (std::vector<RecordingGameServices::Report>{{"stars-board", 43}}));
        else
            EXPECT_TRUE(board->reports.empty());
    }
}

// A second showing before the first has slid in: the second is played, and
// both wins are booked.
TEST(WinnerManager, ANewShowingReplacesOneStillSlidingInAndBothWinsAreBooked) {
    ResultsScreen s;
    ASSERT_TRUE(s.winner);
    s.winner->initWinner(7, 2);
    // Too short for the slide-in to end, so the second call arrives while the first showing is
    // still waiting to play.
    s.Seconds(0.2);
    s.winner->initWinner(12, 3);
    s.Seconds(3);

    EXPECT_EQ(s.events, (std::vector<std::string>{"LEVEL_07_WINSTAR_02", "LEVEL_12_WINSTAR_03"}));
    EXPECT_EQ(UtilsGame::GetStarForLevel(7), 2);
    EXPECT_EQ(UtilsGame::GetStarForLevel(12), 3);
    // Different levels, so nothing is offset against an earlier best: 2 + 3 = 5.
    EXPECT_EQ(UtilsGame::getUserPoint(), 5);
    EXPECT_EQ(s.winner->txt_Level->text, "12");
    EXPECT_EQ(s.winner->txt_title->sprite, "result_title_2");
    EXPECT_EQ(s.StarsShown(), 3);
    EXPECT_FLOAT_EQ(s.winner->root->effectiveAnchoredPosition().y, WinnerManager::kShownY);
}

// The buttons take no press before they show; a screen closed while it
// slides in still books its win, once.
TEST(WinnerManager, NothingLeavesTheScreenBeforeTheWinIsBooked) {
    ResultsScreen s;
    ASSERT_TRUE(s.winner);
    s.winner->initWinner(7, 1);
    s.Seconds(0.1);
    EXPECT_FALSE(s.winner->btn_replay->GetComponent<engine::Button>()->Click());

    int ran = 0;
    // Closed 0.1 seconds after the start, before the star sequence; the action and the booking
    // both still have to happen, and the counter shows the action isn't repeated in the three
    // seconds that follow.
    s.winner->CloseDialog([&] { ++ran; });
    s.Seconds(3);
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(UtilsGame::GetStarForLevel(7), 1);
    EXPECT_EQ(s.events, std::vector<std::string>{"LEVEL_07_WINSTAR_01"});
    EXPECT_FLOAT_EQ(s.winner->cgThis->alpha, 0);
    EXPECT_FLOAT_EQ(s.winner->root->effectiveAnchoredPosition().y, WinnerManager::kClosedY);
}

TEST(WinnerManager, ClosingSlidesOutThenRunsTheActionOnceAndShowingBringsItBack) {
    ResultsScreen s;
    ASSERT_TRUE(s.winner);
    s.Win(6, 2);
    const engine::CanvasGroup& group = *s.screen->GetComponent<engine::CanvasGroup>();
    ASSERT_EQ(s.winner->cgThis.Get(), &group);

    int ran = 0;
    s.winner->CloseDialog([&] { ++ran; });
    // Half-way through the slide the action must still be waiting, since it may leave the screen
    // and would cut the movement short.
    s.Seconds(WinnerManager::kSlideSeconds / 2);
    EXPECT_EQ(ran, 0);
    EXPECT_TRUE(group.interactable()) << "still taking touches while it slides";
    s.Seconds(1);
    EXPECT_EQ(ran, 1);
    EXPECT_FLOAT_EQ(group.alpha, 0);
    EXPECT_FALSE(group.interactable());
    EXPECT_FALSE(group.blocksRaycasts());
    EXPECT_FLOAT_EQ(s.winner->root->effectiveAnchoredPosition().y, WinnerManager::kClosedY);
    s.winner->CloseDialog(nullptr);  // no action is allowed
    // No time is run after this call, so 1 + 10 = 11 proves that the action ran inside CloseDialog
    // itself.
    s.winner->CloseDialog([&] { ran += 10; });
    EXPECT_EQ(ran, 11) << "a closed panel goes on at once";

    // Brings the panel back without initWinner, so the stars of the earlier win stay up and no new
    // booking starts.
    s.winner->showWinner();
    s.Seconds(1);
    EXPECT_FLOAT_EQ(group.alpha, 1);
    EXPECT_TRUE(group.interactable());
    EXPECT_FLOAT_EQ(s.winner->root->effectiveAnchoredPosition().y, 0);
    EXPECT_EQ(s.StarsShown(), 2) << "the sequence is not replayed";
    EXPECT_EQ(s.events.size(), 1u) << "nor the win booked again";
}

// Replay, home and shop close the screen through the screen's own actions;
// next goes straight to the hub.
TEST(WinnerManager, TheScreensButtonsCallTheirActions) {
    ResultsScreen s;
    ASSERT_TRUE(s.winner);
    s.Win(6, 1);
    for (const char* action : {"WinnerReplay", "WinnerHome", "WinnerShop"})
        EXPECT_TRUE(s.engine.uiActions().Has(action)) << action;
    EXPECT_EQ(s.winner->btn_next->GetComponent<engine::Button>()->action, "LoadNextLevel");

    ASSERT_TRUE(s.winner->btn_replay->GetComponent<engine::Button>()->Click());
    s.Seconds(1);
    EXPECT_FLOAT_EQ(s.winner->cgThis->alpha, 0);
}

TEST(WinnerManager, AResultOutsideZeroToThreeStarsIsShownWithinIt) {
    ResultsScreen s;
    ASSERT_TRUE(s.winner);
    // Seven stars are cut to 3, and level 2 pays 3 points. The -4 that follows on level 3 counts
    // as 0, so the total must not drop.
    s.Win(2, 7);
    EXPECT_EQ(s.StarsShown(), 3);
    EXPECT_EQ(UtilsGame::GetStarForLevel(2), 3);
    EXPECT_EQ(UtilsGame::getUserPoint(), 3);
    s.Win(3, -4);
    EXPECT_EQ(s.StarsShown(), 0);
    EXPECT_EQ(UtilsGame::getUserPoint(), 3);
}

TEST(WinnerManager, AWinShownOnAScreenThatIsNotUpIsBookedAllTheSame) {
    ResultsScreen s;
    ASSERT_TRUE(s.winner);
    // With the screen inactive the sequence can't be relied on to run, so the booking must not
    // depend on it.
    s.screen->SetActive(false);
    s.Win(4, 2);
    EXPECT_EQ(UtilsGame::GetStarForLevel(4), 2);
    EXPECT_EQ(UtilsGame::GetLevelAllUnlocked(), 5);
    EXPECT_EQ(s.events, std::vector<std::string>{"LEVEL_04_WINSTAR_02"});
}
