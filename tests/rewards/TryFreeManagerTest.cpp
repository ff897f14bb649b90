// The free offer of the results screen in a running game: its titles, the
// free hint on level 10 paid for by a video, the offer offline, once per
// showing, and a video that pays after the results have gone.
#include <gtest/gtest.h>

#include "data/UtilsGame.h"
#include "frontend/HomeManager.h"
#include "helpers/GameHarness.h"
#include "helpers/LoseScreens.h"
#include "platform/core/NameBinding.h"
#include "rewards/TryFreeManager.h"
#include "rewards/WinnerManager.h"
#include "services/RecordingAdNetwork.h"

using namespace kelvadi;
using testing_helpers::GameHarness;
using testing_helpers::LoseScreens;

namespace {

// Members initialise in declaration order, so `network` must stay above `game`, whose options take
// the pointer, and `hub` below it, because it refers into the running game. Google Test builds a
// new fixture for each test, so video counts start from zero every time.
struct TryFreeTest : ::testing::Test {
    std::shared_ptr<RecordingAdNetwork> network = std::make_shared<RecordingAdNetwork>();
    GameHarness game{{.playLevel = 10, .adNetwork = network}};
    HomeManager& hub = *game.home();

    void SetUp() override {
        UtilsGame::SetReachabilityProbe([] { return true; });  // the suite runs offline
        network->mediatedAvailable = true;
        // A fatal failure in SetUp skips the test body, which would otherwise dereference a
        // missing `wellPlayer` through the helpers below.
        ASSERT_TRUE(hub.wellPlayer);
    }
    engine::GameObject& results() { return hub.wellPlayer->gameObject(); }
    TryFreeManager& offer() { return *hub.wellPlayer->tryFreeManager; }
    // Opens the results as a win of `level` and runs three seconds of game time, so callers find
    // the offer ready to press. The level decides the bonus: in these tests 10 brings a hint and
    // 20 a skip.
    void ShowResults(int level) {
        results().SetActive(true);
        hub.wellPlayer->initWinner(level, 2);
        game.RunSeconds(3);
    }
    // Needs the button and all its parents active, so it also turns false when the results object
    // itself is switched off.
    bool OfferShown() { return LoseScreens::Named(results(), "btn_tryfree").activeInHierarchy(); }
};

}  // namespace

TEST_F(TryFreeTest, TheTitleNamesTheOfferWithItsSymbol) {
    // Both passes use the same offer object, so the second one also proves that the hint picture
    // is switched off again when the offer becomes a skip.
    for (bool isHint : {true, false}) {
        offer().InitBonus(isHint);
        // The number in the tag is an index into `sprites`: 0 picks icon_hint and 1 picks
        // icon_skip. The list therefore has to keep this order for both kinds of offer.
        EXPECT_EQ(offer().txt_title->text,
                  isHint ? "FREE HINT  <sprite=0>" : "FREE SKIP  <sprite=1>");
        EXPECT_EQ(offer().txt_title->sprites, (std::vector<std::string>{"icon_hint", "icon_skip"}));
        EXPECT_EQ(offer().hint->activeSelf(), isHint);
        EXPECT_EQ(offer().skip->activeSelf(), !isHint);
    }
}

TEST_F(TryFreeTest, TheFreeHintOfLevelTenIsGivenOnceAndAnnounced) {
    ShowResults(10);
    ASSERT_TRUE(OfferShown());
    ASSERT_TRUE(offer().isHint) << "the first bonus level of a run offers a hint";
    // Memory and store both start at 4, so the 5 expected in each further down can only come from
    // this one reward.
    UserEmpty::Hint = 4;
    UtilsGame::setHint();

    ASSERT_TRUE(LoseScreens::Press(results(), "btn_tryfree"));
    // The recording network holds the video open until the test calls Reward(), which leaves room
    // to check that the press alone pays nothing.
    EXPECT_EQ(network->showCount(), 1);
    EXPECT_EQ(UserEmpty::Hint, 4) << "nothing before the video pays out";
    network->Reward();

    EXPECT_EQ(UserEmpty::Hint, 5);
    EXPECT_EQ(UtilsGame::getHint(), 5) << "stored at once";
    EXPECT_EQ(hub.txt_hint->text, "5") << "the hub's counter at once";
    RewardManager& popup = *hub.rewardMnagaer;
    EXPECT_TRUE(popup.gameObject().activeSelf());
    EXPECT_EQ(popup.txt_title->text, "CONGRATULATION");
    EXPECT_EQ(popup.txt_content->text, "You have received +1 HINT");
    EXPECT_FALSE(popup.EffectSucc->activeSelf()) << "no success effect";
    EXPECT_FALSE(offer().root_TryFree->activeSelf()) << "the offer is gone";
    game.RunFrames(2);
    EXPECT_FALSE(OfferShown());

    // A late second answer from the network pays nothing more.
    network->Reward();
    EXPECT_EQ(UserEmpty::Hint, 5);

    // The next bonus showing offers a skip, afresh.
    results().SetActive(false);
    // Hiding the results first makes this a new showing. The claim made on level 10 must not block
    // it, and the kind of bonus must be chosen again.
    ShowResults(20);
    EXPECT_TRUE(OfferShown());
    EXPECT_FALSE(offer().isHint);
    ASSERT_TRUE(LoseScreens::Press(results(), "btn_tryfree"));
    // Read between the press and the payout, so the difference of one belongs to the video alone,
    // whatever the starting stock was.
    const int skips = UserEmpty::Skip;
    network->Reward();
    EXPECT_EQ(UserEmpty::Skip, skips + 1);
    EXPECT_EQ(popup.txt_content->text, "You have received +1 SKIP");
}

TEST_F(TryFreeTest, OfflineOrWithoutAVideoTheOfferStays) {
    ShowResults(10);
    engine::GameObject& notice = hub.networdConnect->gameObject();
    const int hints = UserEmpty::Hint;

    // A video is still available here, so only the missing connection can keep the show count at
    // zero.
    UtilsGame::SetReachabilityProbe([] { return false; });
    ASSERT_TRUE(LoseScreens::Press(results(), "btn_tryfree"));
    EXPECT_EQ(network->showCount(), 0) << "no video is asked for offline";
    game.RunFrames(2);
    EXPECT_TRUE(notice.activeSelf());
    // Closed by hand so that the notice seen after the second press must have been opened by that
    // press.
    notice.SetActive(false);
    game.RunFrames(2);

    UtilsGame::SetReachabilityProbe([] { return true; });
    // The reverse case: the connection is back but the network has nothing to show. The hint count
    // taken at the start covers both attempts.
    network->mediatedAvailable = false;
    ASSERT_TRUE(LoseScreens::Press(results(), "btn_tryfree"));
    game.RunFrames(2);
    EXPECT_TRUE(notice.activeSelf()) << "no video to show";
    EXPECT_EQ(UserEmpty::Hint, hints);
    EXPECT_TRUE(offer().root_TryFree->activeSelf()) << "the offer stays for a later try";
}

// The video outlives the results: the player went on before it paid out.
TEST_F(TryFreeTest, AVideoThatPaysAfterTheResultsClosedGrantsNothing) {
    ShowResults(10);
    const int hints = UserEmpty::Hint;
    ASSERT_TRUE(LoseScreens::Press(results(), "btn_tryfree"));
    // The order matters: the video is requested while the results are open, and they close before
    // it pays. The reward still arrives, so the game itself has to drop it.
    results().SetActive(false);
    network->Reward();
    EXPECT_EQ(UserEmpty::Hint, hints);
    EXPECT_EQ(UtilsGame::getHint(), hints);
    EXPECT_FALSE(hub.rewardMnagaer->gameObject().activeSelf());
}

// A disk that refuses every write: the reward stays, and what the store
// reads back is what the player was shown.
TEST(TryFreeStore, ARewardOnAFailingStoreKeepsMemoryAndStoreEqual) {
    // Built without the fixture because the store has to be supplied when the harness is
    // constructed. The test keeps its own pointer to the network so it can trigger the payout
    // later.
    auto network = std::make_shared<RecordingAdNetwork>();
    network->mediatedAvailable = true;
    GameHarness game({.playLevel = 10,
                      .openStore = []() -> std::unique_ptr<engine::PreferenceStore> {
                          auto store = std::make_unique<engine::MemoryPreferenceStore>();
                          // Set while the concrete type is still at hand, since the harness
                          // receives the store only as a PreferenceStore.
                          store->SetFlushFails(true);
                          return store;
                      },
                      .adNetwork = network});
    UtilsGame::SetReachabilityProbe([] { return true; });
    HomeManager& hub = *game.home();
    hub.wellPlayer->gameObject().SetActive(true);
    hub.wellPlayer->initWinner(10, 2);
    game.RunSeconds(3);
    const int hints = UserEmpty::Hint;
    ASSERT_TRUE(LoseScreens::Press(hub.wellPlayer->gameObject(), "btn_tryfree"));
    network->Reward();
    // Starting from h hints, memory, the store's answer and the counter on screen must all read h
    // + 1, even though no flush succeeds.
    EXPECT_EQ(UserEmpty::Hint, hints + 1);
    EXPECT_EQ(UtilsGame::getHint(), UserEmpty::Hint);
    EXPECT_EQ(hub.txt_hint->text, std::to_string(hints + 1));
}
