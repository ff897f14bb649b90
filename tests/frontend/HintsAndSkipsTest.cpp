// The hub's hint and skip operations in the running game: spending one,
// an empty counter, buying one with points (kept across a kill of the game),
// and a use paid for by a rewarded video.
#include <gtest/gtest.h>

#include "data/UserEmpty.h"
#include "data/UtilsGame.h"
#include "frontend/SoundManager.h"
#include "helpers/GameHarness.h"
#include "helpers/LoseScreens.h"
#include "platform/store/SqlitePreferenceStore.h"
#include "services/RecordingAdNetwork.h"

using namespace testing_helpers;
using namespace kelvadi;

namespace {

// Runs a whole game on level 7 with a recording ad network, so a test decides when a video pays,
// fails or closes. Declaration order matters: the game takes the network and the screens take the
// game, so each must be built after what it uses. UserEmpty holds the counters in memory, while
// the UtilsGame getters are used to read what was stored.
struct HintsAndSkipsTest : ::testing::Test {
    std::shared_ptr<RecordingAdNetwork> network = std::make_shared<RecordingAdNetwork>();
    GameHarness game{{.playLevel = 7, .adNetwork = network}};
    LoseScreens screens{game};

    // The test suite runs offline; the video tests say when they are not.
    HintsAndSkipsTest() {
        UtilsGame::SetReachabilityProbe([] { return true; });
    }

    HomeManager& home() { return screens.home(); }
    const LevelController* level() { return game.gm()->m_levelController.Get(); }
    // Lets the restarted level load its first ball and fade in.
    void Settle() {
        // Restarting goes through a screen transition, so the level may be replaced several frames
        // after the call. Checks on the new level belong after this wait; the extra frames let its
        // first ball appear.
        game.RunUntil([&] { return !home().transitionRunning(); }, 60);
        game.RunFrames(3);
    }
};

}  // namespace

TEST_F(HintsAndSkipsTest, SpendingOneStoresItAndRestartsTheLevelWithItArmed) {
    // Sets the values in memory without storing them, so the stored 0 and 1 checked below must
    // have been written by the operations themselves.
    UserEmpty::Hint = 1;
    UserEmpty::Skip = 2;
    // A weak handle: a reloaded level may reuse the old one's address.
    const engine::Ref<LevelController> before = game.gm()->m_levelController;
    game.ClearSounds();
    home().ActionHint();
    EXPECT_EQ(UserEmpty::Hint, 0);
    EXPECT_EQ(UtilsGame::getHint(), 0) << "stored at once";
    // At zero the label turns into a larger plus sign, size 50; with uses left it shows the number
    // at size 30, as the skip label does below.
    EXPECT_EQ(home().txt_hint->text, "+");
    EXPECT_EQ(home().txt_hint->fontSize, 50);
    // Compares the whole list, so the click must be the one sound played up to this point.
    EXPECT_EQ(game.SoundsPlayed(), std::vector<int>{SoundManager::CLICK});
    Settle();
    EXPECT_NE(level(), before) << "the level was loaded again";
    EXPECT_TRUE(game.gm()->objHint->activeSelf()) << "its first ball shows the hint";

    home().ActionSkip();
    EXPECT_EQ(UtilsGame::getSkip(), 1);
    EXPECT_EQ(home().txt_skip->text, "1");
    EXPECT_EQ(home().txt_skip->fontSize, 30);
    Settle();
    EXPECT_FALSE(game.gm()->isUseSkip) << "the restarted level's first ball took the skip";
    // Each restarts the level as a replay does.
    EXPECT_EQ(screens.Events(), (std::vector<std::string>{"LEVEL_07_REPLAY", "LEVEL_07_HINT",
                                                          "LEVEL_07_REPLAY", "LEVEL_07_SKIP"}));
}

TEST_F(HintsAndSkipsTest, ASecondTapBeforeTheRestartedLevelTookItPaysNothing) {
    UserEmpty::Hint = 3;
    screens.lose().SetActive(true);
    // Gives the lose screen time to finish opening before its buttons are pressed.
    game.RunSeconds(1.1);
    ASSERT_TRUE(LoseScreens::Press(screens.lose(), "btn_hint"));
    // The result is ignored on purpose: whether or not this press reaches the button, the counter
    // must go from 3 to 2 and no further.
    LoseScreens::Press(screens.lose(), "btn_hint");  // the screen is still closing
    EXPECT_EQ(UtilsGame::getHint(), 2);
    Settle();
    EXPECT_TRUE(game.gm()->objHint->activeSelf());
    // The guard against double use must end once the level has taken the hint, so this call pays
    // again and 2 becomes 1.
    home().ActionHint();  // a new use once the level has it
    EXPECT_EQ(UtilsGame::getHint(), 1);
}

TEST_F(HintsAndSkipsTest, AnEmptyCounterSaysSoForThreeSecondsAndOffersTheTooHardDialog) {
    struct Case {
        bool isSkip;
        const char* message;
    };
    // Both counters are zero in each case, so the message and the dialog must follow from the
    // operation called and not from which counter is empty.
    for (const Case& c : {Case{false, "You have used all Hint. Please buy more to use!"},
                          Case{true, "You have used all Skip. Please buy more to use!"}}) {
        UserEmpty::Hint = 0;
        UserEmpty::Skip = 0;
        // A weak handle: a reloaded level may reuse the old one's address.
        const engine::Ref<LevelController> before = game.gm()->m_levelController;
        game.ClearSounds();
        c.isSkip ? home().ActionSkip() : home().ActionHint();
        EXPECT_EQ(screens.ToastText(), c.message);
        EXPECT_TRUE((c.isSkip ? screens.hardSkip() : screens.hardHint()).activeSelf());
        EXPECT_FALSE((c.isSkip ? screens.hardHint() : screens.hardSkip()).activeSelf());
        const std::vector<int> sounds = game.SoundsPlayed();
        // Counts the one sound of interest, so other sounds played along with it don't matter.
        EXPECT_EQ(std::count(sounds.begin(), sounds.end(), SoundManager::LOSE), 1) << c.message;
        EXPECT_EQ(UserEmpty::Hint + UserEmpty::Skip, 0);
        // Brackets the 3 s limit: still showing at 2.9 s, gone at 3.1 s.
        game.RunSeconds(2.9);
        EXPECT_TRUE(screens.ToastShowing());
        game.RunSeconds(0.2);
        EXPECT_FALSE(screens.ToastShowing()) << "after 3 s";
        EXPECT_EQ(level(), before) << "no restart";
        EXPECT_FALSE(game.gm()->isUseHint || game.gm()->isUseSkip);
        (c.isSkip ? screens.hardSkip() : screens.hardHint()).SetActive(false);
    }
    // Checked after both cases: a refused use records no event, unlike a paid one, which logs a
    // replay and the help used.
    EXPECT_TRUE(screens.Events().empty());
}

TEST_F(HintsAndSkipsTest, BuyingOneCostsTenOrFifteenPointsAndHidesThePressedButton) {
    struct Case {
        bool isSkip;
        int points;
        bool bought;
        const char* message;
    };
    // Each price is tested one point short and at the exact amount, 9 and 10 for a hint, 14 and 15
    // for a skip. The last case has points to spare and must keep 40 - 15 = 25.
    for (const Case& c : {Case{false, 9, false, "You are out of Score, please play game for Score"},
                          Case{false, 10, true, "You already have one Hint"},
                          Case{true, 14, false, "You are out of star, please play game for star"},
                          Case{true, 15, true, "You already have one Skip"},
                          Case{true, 40, true, "You already have one Skip"}}) {
        const std::string where = std::string(c.isSkip ? "skip" : "hint") + " with " +
                                  std::to_string(c.points) + " points";
        UserEmpty::Hint = 1;
        UserEmpty::Skip = 1;
        UserEmpty::userPoint = c.points;
        // Writes the starting values to the store as well, since the checks below read both places
        // and a refused purchase must leave the stored ones as they were.
        UtilsGame::Batch([] {
            UtilsGame::setHint();
            UtilsGame::setSkip();
            UtilsGame::setUserPoint();
        });
        // The counters were set directly, so the labels have to be refreshed by hand; otherwise a
        // refused purchase could be compared with a label from the previous case.
        home().UpdateHint();
        home().UpdateSkip();
        engine::GameObject& dialog = c.isSkip ? screens.hardSkip() : screens.hardHint();
        dialog.SetActive(true);
        const char* buttonName = c.isSkip ? "btn_buy_skip" : "btn_buy_hint";
        screens.ClearEvents();
        game.ClearSounds();
        ASSERT_TRUE(LoseScreens::Press(dialog, buttonName)) << where;

        const int cost = c.isSkip ? 15 : 10;
        const int points = c.bought ? c.points - cost : c.points;
        RewardManager& popup = *home().rewardMnagaer;
        EXPECT_TRUE(popup.gameObject().activeSelf()) << where;
        // A refusal uses the same popup and title as a purchase, so the content text is what tells
        // the two apart.
        EXPECT_EQ(popup.txt_title->text, "CONGRATULATION") << where;
        EXPECT_EQ(popup.txt_content->text, c.message) << where;
        popup.gameObject().SetActive(false);
        game.RunFrames(1);
        EXPECT_EQ(UserEmpty::userPoint, points) << where;
        EXPECT_EQ(UtilsGame::getUserPoint(), points) << where;
        EXPECT_EQ(UtilsGame::getHint(), c.bought && !c.isSkip ? 2 : 1) << where;
        EXPECT_EQ(UtilsGame::getSkip(), c.bought && c.isSkip ? 2 : 1) << where;
        EXPECT_EQ((c.isSkip ? home().txt_skip : home().txt_hint)->text, c.bought ? "2" : "1")
            << where;
        // Hidden after a purchase, still there after a refusal.
        EXPECT_EQ(LoseScreens::Named(dialog, buttonName).activeSelf(), !c.bought) << where;
        const std::vector<int> sounds = game.SoundsPlayed();
        EXPECT_EQ(std::count(sounds.begin(), sounds.end(), SoundManager::STAR), c.bought ? 1 : 0)
            << where;
        // The attempt is recorded once whether or not the points were enough.
        EXPECT_EQ(screens.Events(), std::vector<std::string>{c.isSkip ? "CONVETER_HINTSKIP"
                                                                      : "CONVETER_HINTSKIP HINT=0"})
            << where;

        // The next visit offers the purchase again.
        dialog.SetActive(false);
        // Switching the dialog off and on stands for a new visit, and the button hidden by a
        // purchase must be back.
        dialog.SetActive(true);
        EXPECT_TRUE(LoseScreens::Named(dialog, buttonName).activeSelf()) << where;
        dialog.SetActive(false);
    }
}

TEST_F(HintsAndSkipsTest, AVideoPaysForOneUseAndLeavesTheCountersAlone) {
    network->mediatedAvailable = true;
    for (auto [dialog, button, isSkip] :
         {std::tuple{&screens.hardHint(), "btn_video_hint", false},
          std::tuple{&screens.hardSkip(), "btn_video_skip", true}}) {
        // With nothing in either counter, a restart can't have been paid for by one, and a counter
        // touched by mistake would no longer be 0.
        UserEmpty::Hint = 0;
        UserEmpty::Skip = 0;
        UtilsGame::Batch([] {
            UtilsGame::setHint();
            UtilsGame::setSkip();
        });
        dialog->SetActive(true);
        game.RunFrames(2);
        // A weak handle: a reloaded level may reuse the old one's address.
        const engine::Ref<LevelController> before = game.gm()->m_levelController;
        // The network is shared by both rounds, so the check is for one more show than before and
        // not for a fixed total.
        const int shows = network->showCount();
        ASSERT_TRUE(LoseScreens::Press(*dialog, button)) << button;
        EXPECT_EQ(network->showCount(), shows + 1) << button;
        game.RunFrames(2);
        EXPECT_EQ(level(), before) << "nothing happens before the video pays out";
        // The payout happens here, when the test asks for it. Until then the video is pending and
        // the level must be the same object.
        network->Reward();
        Settle();
        game.RunSeconds(1);
        EXPECT_NE(level(), before) << button;
        EXPECT_FALSE(dialog->activeSelf()) << "the restart closes the dialog";
        EXPECT_EQ(UserEmpty::Hint + UserEmpty::Skip, 0) << "the video paid, not a counter";
        EXPECT_EQ(UtilsGame::getHint() + UtilsGame::getSkip(), 0);
        // The hint leaves a visible object to check. A skip is taken by the restarted level's
        // first ball, so its flag would already be down by now.
        if (!isSkip) {
            EXPECT_TRUE(game.gm()->objHint->activeSelf());
        }
    }
}

// Goes through four ways to get nothing: offline, no video available, a show that fails, and a
// video closed early. The first three bring up the notice and the last stays silent. The notice is
// switched off in between, so each check sees its own result.
TEST_F(HintsAndSkipsTest, WithoutInternetOrAVideoTheNoConnectionNoticeShowsAndNothingIsGranted) {
    UserEmpty::Hint = 0;
    // A weak handle: a reloaded level may reuse the old one's address.
    const engine::Ref<LevelController> before = game.gm()->m_levelController;
    engine::GameObject& notice = home().networdConnect->gameObject();

    UtilsGame::SetReachabilityProbe([] { return false; });
    network->mediatedAvailable = true;
    // The argument picks the help the video pays for: false for a hint, true for a skip.
    home().showVideoAds(false);
    game.RunFrames(2);
    EXPECT_TRUE(notice.activeSelf());
    // No video has been asked for earlier in this test, so an absolute zero works. A video is
    // available here, which leaves the missing connection as the one reason to refuse.
    EXPECT_EQ(network->showCount(), 0) << "the video service is never asked";
    notice.SetActive(false);

    UtilsGame::SetReachabilityProbe([] { return true; });
    network->mediatedAvailable = false;
    home().showVideoAds(true);
    game.RunFrames(2);
    EXPECT_TRUE(notice.activeSelf()) << "no video anywhere";
    notice.SetActive(false);

    network->mediatedAvailable = true;
    home().showVideoAds(false);
    // Fails a show that has already been requested, so the notice must also come from the later
    // callback and not just from the checks made before asking.
    network->FailShow();
    game.RunFrames(2);
    EXPECT_TRUE(notice.activeSelf()) << "the show failed";
    notice.SetActive(false);

    home().showVideoAds(false);
    network->CloseEarly();
    // Waits as long as a restart would need, so a level wrongly reloaded by the early close would
    // show up in the comparison below.
    Settle();
    EXPECT_FALSE(notice.activeSelf()) << "closed early: nothing at all";
    EXPECT_EQ(level(), before);
    EXPECT_FALSE(game.gm()->isUseHint || game.gm()->isUseSkip);
    EXPECT_EQ(UserEmpty::Hint, 0);
}

// A video can pay out long after it was asked for: by then the player may
// have gone home or on to another level, which it must not restart.
TEST_F(HintsAndSkipsTest, AVideoThatPaysAfterThePlayerLeftTheLevelRestartsNothing) {
    network->mediatedAvailable = true;
    // Left pending on purpose: the request is made on the level, and its reward arrives after the
    // player has reached home.
    home().showVideoAds(false);
    ASSERT_TRUE(LoseScreens::Press(home().gamePlayCanvas->gameObject(), "btn_home"));
    game.RunUntil([&] { return home().type_game == HomeManager::TYPE_GAME::HOME; }, 300);
    Settle();
    network->Reward();
    Settle();
    EXPECT_EQ(home().type_game, HomeManager::TYPE_GAME::HOME);
    // A level restarted by the late reward would have switched the game manager back on.
    EXPECT_FALSE(game.gm()->isActiveAndEnabled()) << "no level was started behind home";
    EXPECT_FALSE(game.gm()->isUseHint);

    // Asked on level 7, paid out on level 8.
    home().PlayLevelFromMap(7);
    Settle();
    home().showVideoAds(true);
    home().LoadNextLevel();
    Settle();
    // Makes sure the player really moved from 7 to 8; otherwise the late reward would be arriving
    // on the level that asked for it.
    ASSERT_EQ(UserEmpty::levelSelect, 8);
    const LevelController* level8 = level();
    network->Reward();
    Settle();
    EXPECT_EQ(level(), level8);
    EXPECT_FALSE(game.gm()->isUseSkip);
}

// Presses the real buttons on the lose screen, one that spends a hint and one that buys a hint
// with points, to prove each is wired to its operation.
TEST_F(HintsAndSkipsTest, TheLoseScreensHelpButtonsCallTheirOperations) {
    UserEmpty::Hint = 1;
    screens.lose().SetActive(true);
    game.RunSeconds(1.1);
    ASSERT_TRUE(LoseScreens::Press(screens.lose(), "btn_hint"));
    EXPECT_EQ(UserEmpty::Hint, 0);
    // Read before any frame runs, while the hint is armed and no restarted level has taken it yet.
    EXPECT_TRUE(game.gm()->isUseHint);

    UserEmpty::Hint = 0;
    UserEmpty::Skip = 0;
    UserEmpty::userPoint = 12;
    // Switched off first, so that the next activation is a real reopening with the new counters.
    screens.lose().SetActive(false);
    screens.lose().SetActive(true);
    game.RunSeconds(1.1);
    ASSERT_TRUE(LoseScreens::Press(screens.lose(), "btn_hint_more"));
    // The purchase adds a hint without using it, so 0 becomes 1, and the points drop from 12 to 2.
    EXPECT_EQ(UserEmpty::Hint, 1);
    EXPECT_EQ(UserEmpty::userPoint, 2);
}

// Stands outside the fixture because it needs a game backed by a database file, and then a second
// game on that same file.
TEST(HintsAndSkipsStore, APurchaseIsOnDiskTheMomentItIsMade) {
    const std::filesystem::path file = TempPath("purchase", ".db");
    std::string hintKey, pointKey;
    {
        // The inner block ends this game before the second one opens the file, so the two never
        // run together.
        GameHarness game({.playLevel = 1, .sqliteFile = file});
        LoseScreens screens(game);
        UserEmpty::userPoint = 25;
        UtilsGame::setUserPoint();
        // Called directly, with no pressed button to pass and hide. It costs 10 of the 25 points,
        // which leaves 15.
        screens.home().ConvertStartoHint(nullptr);
        // Read by a second connection while the game still runs: what a
        // kill right now would leave on disk.
        hintKey = "ZUNA_BONUCE_HINT" + game.appId();
        pointKey = "ZUNA_BONUCE_USERPOINT" + game.appId();
        std::string error;
        auto disk = engine::SqlitePreferenceStore::Open(file, &error);
        ASSERT_TRUE(disk) << error;
        EXPECT_EQ(disk->FindInt(hintKey), 2) << "a fresh player's hint and the one bought";
        EXPECT_EQ(disk->FindInt(pointKey), 15);
    }
    // A new start must load both values from the file into memory, which shows that the purchase
    // survives a restart as well as being on disk.
    GameHarness again({.playLevel = 1, .sqliteFile = file});
    EXPECT_EQ(UserEmpty::Hint, 2);
    EXPECT_EQ(UserEmpty::userPoint, 15);
}
