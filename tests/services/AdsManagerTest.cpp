// The rewarded-video gateway over a recording network in the running game:
// start-up, where a request goes (test mode, mediated, demand-only, none),
// the events that end it, and a request whose screen has closed; then the
// desktop network's clip.
#include <gtest/gtest.h>

#include "data/UtilsGame.h"
#include "helpers/GameHarness.h"
#include "helpers/LoseScreens.h"
#include "platform/engine/Engine.h"
#include "services/AdsManager.h"
#include "services/RecordingAdNetwork.h"
#include "services/RewardedClip.h"

using namespace kelvadi;
using testing_helpers::GameHarness;
using testing_helpers::LoseScreens;

namespace {

struct AdsManagerTest : ::testing::Test {
    std::shared_ptr<RecordingAdNetwork> network = std::make_shared<RecordingAdNetwork>();
    GameHarness game{{.adNetwork = network}};
    AdsManager& ads = *AdsManager::InstanceAds;
    engine::GameObject& screen = game.engine().CreateGameObject("asking screen");
    int completed = 0;
    int failed = 0;

    void Ask() {
        ads.showVideoReward([this] { ++completed; }, [this] { ++failed; }, &screen);
    }
};

}  // namespace

TEST_F(AdsManagerTest, StartsTheNetworkOnceAndListens) {
    EXPECT_EQ(network->calls, (std::vector<std::string>{
                                  "SetClientSideCallbacks on", "ValidateIntegration", "SetUserId",
                                  "InitRewardedVideo", "InitDemandOnlyRewardedVideo"}));
    EXPECT_EQ(network->appKey, "kelvadi-desktop") << "the settings' key";
    EXPECT_EQ(network->userId, "kelvadi-player");
    EXPECT_TRUE(network->subscribed());
    EXPECT_FALSE(ads.isRemoveAdsTest) << "the shipped settings play real videos";

    // A second gateway (the scene built again) gives way to the first.
    engine::GameObject& copy = game.engine().CreateGameObject("Ads again");
    copy.AddComponent<AdsManager>();
    game.RunFrames(1);
    EXPECT_EQ(AdsManager::InstanceAds.Get(), &ads);
}

TEST_F(AdsManagerTest, ARequestGoesToTheFirstVideoThatCanBeShown) {
    struct Case {
        const char* what;
        bool testMode, mediated, demandOnly;
        const char* shown;  // nullptr: nothing shown
        int completedAtOnce, failedAtOnce;
    };
    for (const Case& c : {Case{"test mode", true, true, true, nullptr, 1, 0},
                          Case{"mediated", false, true, true, "ShowRewardedVideo", 0, 0},
                          Case{"demand-only", false, false, true, "ShowDemandOnly 0", 0, 0},
                          Case{"none", false, false, false, nullptr, 0, 1}}) {
        ads.isRemoveAdsTest = c.testMode;
        network->mediatedAvailable = c.mediated;
        network->demandOnlyAvailable =
            c.demandOnly ? std::set<std::string>{"0"} : std::set<std::string>{};
        network->calls.clear();
        completed = failed = 0;
        Ask();
        EXPECT_EQ(completed, c.completedAtOnce) << c.what;
        EXPECT_EQ(failed, c.failedAtOnce) << c.what << ": before the call returns";
        EXPECT_EQ(network->calls,
                  c.shown ? std::vector<std::string>{c.shown} : std::vector<std::string>{})
            << c.what;
    }
}

TEST_F(AdsManagerTest, TheNetworksAnswerRunsAtMostOneActionOnce) {
    network->mediatedAvailable = true;
    network->demandOnlyAvailable = {"0"};
    Ask();
    network->Reward();
    network->Reward();  // a second event: no request waits any more
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(failed, 0);
    network->FailShow();
    EXPECT_EQ(failed, 1) << "the action not run stays until the next request";

    network->mediatedAvailable = false;
    Ask();
    network->Reward("0");  // the demand-only form pays as well
    EXPECT_EQ(completed, 2);

    Ask();
    network->FailShow("0");
    network->Reward("0");
    EXPECT_EQ(failed, 2);
    EXPECT_EQ(completed, 3) << "the stored reward action is still there after a failure";

    // Closed before it paid out, and no failure: neither action runs.
    completed = failed = 0;
    Ask();
    network->CloseEarly();
    game.RunFrames(2);
    EXPECT_EQ(completed + failed, 0);

    // A new request replaces the waiting one.
    int first = 0;
    ads.showVideoReward([&] { ++first; }, nullptr, &screen);
    Ask();
    network->Reward();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(completed, 1);
}

TEST_F(AdsManagerTest, AnEventWithNoRequestWaitingDoesNothing) {
    network->Reward();
    network->FailShow();
    network->Reward("0");
    EXPECT_EQ(completed + failed, 0);
}

TEST_F(AdsManagerTest, AnAnswerAfterTheAskingScreenClosedGrantsNothing) {
    network->mediatedAvailable = true;
    for (bool destroyed : {false, true}) {
        engine::GameObject& asking = game.engine().CreateGameObject("wheel");
        ads.showVideoReward([this] { ++completed; }, [this] { ++failed; }, &asking);
        if (destroyed)
            game.engine().DestroyImmediate(asking);
        else
            asking.SetActive(false);
        network->Reward();
        network->FailShow();
        EXPECT_EQ(completed + failed, 0) << (destroyed ? "destroyed" : "hidden");
        if (!destroyed) {
            asking.SetActive(true);
            network->Reward();
            EXPECT_EQ(completed, 0) << "shown again later: that request is over";
        }
    }
}

TEST_F(AdsManagerTest, TheApplicationPauseReachesTheNetwork) {
    game.engine().SetApplicationPaused(true);
    EXPECT_TRUE(network->paused);
    game.engine().SetApplicationPaused(false);
    EXPECT_FALSE(network->paused);
}

// The desktop's own network: the clip pays out at its end, an early close
// pays nothing and reports no failure, and a paused application holds it.
TEST(DesktopAdNetwork, TheClipPaysAtItsEndAndNotWhenClosedEarly) {
    GameHarness game;
    AdsManager& ads = *AdsManager::InstanceAds;
    ASSERT_FALSE(ads.isRemoveAdsTest);
    engine::GameObject& screen = game.home()->gamePlayCanvas->gameObject();
    auto* clip = game.engine().FindObjectOfType<RewardedClip>(true);
    ASSERT_TRUE(clip);
    int completed = 0, failed = 0;
    const auto ask = [&] { ads.showVideoReward([&] { ++completed; }, [&] { ++failed; }, &screen); };

    for (bool byBackKey : {false, true}) {
        ask();
        EXPECT_TRUE(clip->gameObject().activeSelf());
        game.RunSeconds(2);
        if (byBackKey)
            game.engine().input().OnBackKey();
        else
            ASSERT_TRUE(LoseScreens::Press(clip->gameObject(), "btn_closeVideo"));
        game.RunSeconds(5);
        EXPECT_FALSE(clip->gameObject().activeSelf()) << byBackKey;
        EXPECT_EQ(completed + failed, 0) << "closed early: nothing earned, nothing reported";
    }

    ask();
    game.RunSeconds(2);
    game.engine().SetApplicationPaused(true);
    game.RunSeconds(10);
    EXPECT_EQ(completed, 0) << "held while the application is paused";
    game.engine().SetApplicationPaused(false);
    // Slow motion does not stretch a video.
    game.engine().time().timeScale = 0.25f;
    game.RunSeconds(3.1);
    EXPECT_TRUE(clip->gameObject().activeSelf()) << "it lingers on its last frame";
    ASSERT_TRUE(LoseScreens::Press(clip->gameObject(), "btn_closeVideo"));
    EXPECT_EQ(completed, 1) << "seen to its end: closing it pays";
    EXPECT_FALSE(clip->gameObject().activeSelf());
    EXPECT_EQ(failed, 0);
    game.engine().time().timeScale = 1;

    // While a clip plays, nothing else can be shown: a second request fails.
    ask();
    ask();
    EXPECT_EQ(failed, 1);
    ASSERT_TRUE(LoseScreens::Press(clip->gameObject(), "btn_closeVideo"));
}

// The hub's video for a hint, played through to its end: the level restarts
// with the hint, and the clip is free for the next video.
TEST(DesktopAdNetwork, AHintVideoWatchedToItsEndRestartsTheLevelWithTheHint) {
    GameHarness game({.playLevel = 4});
    UtilsGame::SetReachabilityProbe([] { return true; });
    auto* clip = game.engine().FindObjectOfType<RewardedClip>(true);
    ASSERT_TRUE(clip);
    const int hints = UserEmpty::Hint;
    const engine::Ref<LevelController> before =
        game.gm()->m_levelController;  // weak: a reload may reuse the address
    game.home()->showVideoAds(false);
    game.RunSeconds(7);
    EXPECT_NE(game.gm()->m_levelController.Get(), before);
    EXPECT_TRUE(game.gm()->objHint->activeSelf());
    EXPECT_EQ(UserEmpty::Hint, hints);
    EXPECT_FALSE(clip->playing());
    EXPECT_TRUE(AdsManager::InstanceAds->network()->IsRewardedVideoAvailable());
}
