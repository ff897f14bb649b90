// The play controller's pool: a rotating queue per tag that grows by two
// only when its head is still in use and its entry may expand.
#include <gtest/gtest.h>

#include "helpers/GameHarness.h"

using namespace testing_helpers;
using namespace kelvadi;

namespace {

// Checks which copy a request by tag gets and what it does to the queue. The fixture plays level
// 1, so the pool is filled before a test begins. Tests snapshot a tag's queue, call
// GetPooledObject, and compare pointers with the earlier snapshot. A request moves the copy it
// hands out to the back even if nobody activates it, so the number and order of calls matter, and
// a copy counts as in use only once a test activates it.
struct ObjectPoolTest : ::testing::Test {
    GameHarness game{{.playLevel = 1}};
    GameManager& gm = *game.gm();

    // Lists the copies from head to back without rotating them, so looking never disturbs the
    // order under test. An unknown tag gives an empty list.
    std::vector<engine::GameObject*> Queue(const std::string& tag) {
        std::vector<engine::GameObject*> out;
        const auto it = gm.objPools.find(tag);
        if (it == gm.objPools.end()) return out;
        it->second.ForEach(
            [&](const engine::Ref<engine::GameObject>& r) { out.push_back(r.Get()); });
        return out;
    }
    // Returns a reference into the manager's own list, so a test that changes the entry changes
    // how the pool behaves. A missing tag throws, which fails the test instead of handing back a
    // wrong entry.
    ObjectPool& Entry(const std::string& tag) {
        for (ObjectPool& item : gm.items)
            if (item.objectToPool && item.objectToPool->CompareTag(tag)) return item;
        throw std::runtime_error("no pool entry " + tag);
    }
};

}  // namespace

TEST_F(ObjectPoolTest, HandsOutTheHeadAndMovesItToTheBack) {
    const auto start = Queue("StarEffect");
    ASSERT_EQ(start.size(), 3u);
    for (engine::GameObject* o : start) {
        EXPECT_FALSE(o->activeSelf()) << "pooled copies wait inactive";
        EXPECT_EQ(o->transform().parent(), &gm.transform());
    }
    EXPECT_EQ(gm.GetPooledObject("StarEffect"), start[0]);
    EXPECT_EQ(Queue("StarEffect"), (std::vector{start[1], start[2], start[0]}));
    // Nothing was activated, so the rotation simply comes round again.
    EXPECT_EQ(gm.GetPooledObject("StarEffect"), start[1]);
    EXPECT_EQ(gm.GetPooledObject("StarEffect"), start[2]);
    EXPECT_EQ(gm.GetPooledObject("StarEffect"), start[0]);
}

TEST_F(ObjectPoolTest, GrowsByTwoWhenTheHeadIsInUseEvenIfOthersAreIdle) {
    const auto start = Queue("StarEffect");
    // Three requests on a queue of three bring it full circle: 0,1,2 becomes 1,2,0, then 2,0,1,
    // then 0,1,2 again. The active copy is thus back at the head with two idle ones behind it.
    gm.GetPooledObject("StarEffect")->SetActive(true);  // start[0], now at the back
    gm.GetPooledObject("StarEffect");                   // start[1], left idle
    gm.GetPooledObject("StarEffect");                   // start[2], left idle
    ASSERT_TRUE(start[0]->activeSelf());
    ASSERT_EQ(Queue("StarEffect").front(), start[0]);

    engine::GameObject* fresh = gm.GetPooledObject("StarEffect");
    ASSERT_NE(fresh, nullptr);
    const auto grown = Queue("StarEffect");
    ASSERT_EQ(grown.size(), 5u);
    EXPECT_EQ(grown.back(), fresh);
    EXPECT_TRUE(std::find(start.begin(), start.end(), fresh) == start.end()) << "a new instance";
    EXPECT_FALSE(grown[3]->activeSelf()) << "an idle copy joined the queue before it";
    EXPECT_EQ(fresh->transform().parent(), &gm.transform());
    EXPECT_TRUE(fresh->CompareTag("StarEffect"));
}

TEST_F(ObjectPoolTest, EveryBallInUseGivesAFreshBallWhenTheEntryMayExpand) {
    std::vector<engine::GameObject*> taken;
    for (int i = 0; i < 6; ++i) {
        engine::GameObject* ball = gm.GetPooledObject("Ball");
        ASSERT_NE(ball, nullptr) << i;
        // Without this the ball would count as idle and could be handed out again when the queue
        // comes round.
        ball->SetActive(true);
        taken.push_back(ball);
    }
    // std::unique only compares neighbours, so the pointers are sorted first to bring any repeat
    // together.
    std::sort(taken.begin(), taken.end());
    EXPECT_EQ(std::unique(taken.begin(), taken.end()), taken.end())
        << "each request got a ball of its own";
    EXPECT_NE(taken.front()->GetComponent<BallController>(), nullptr);
}

TEST_F(ObjectPoolTest, RefusesWithoutAnEntryOrWhenItMayNotExpand) {
    EXPECT_EQ(gm.GetPooledObject("NoSuchTag"), nullptr);
    EXPECT_EQ(gm.CreateObjectByTag("NoSuchTag"), nullptr);

    Entry("BallExplosion").shouldExpand = false;
    for (int i = 0; i < 2; ++i) gm.GetPooledObject("BallExplosion")->SetActive(true);
    // Taken after the two requests, because those rotate the queue themselves.
    const auto before = Queue("BallExplosion");
    EXPECT_EQ(gm.GetPooledObject("BallExplosion"), nullptr);
    EXPECT_EQ(Queue("BallExplosion"), before) << "a refusal changes nothing";
    EXPECT_EQ(gm.CreateObjectByTag("BallExplosion"), nullptr);
}

TEST_F(ObjectPoolTest, SkipsCopiesDestroyedFromOutsideWhereverTheyWaitInTheQueue) {
    const auto start = Queue("StarEffect");
    ASSERT_EQ(start.size(), 3u);
    game.engine().DestroyImmediate(*start[0]);  // at the head
    game.engine().DestroyImmediate(*start[2]);  // further back
    EXPECT_EQ(gm.GetPooledObject("StarEffect"), start[1]);
    EXPECT_EQ(gm.GetPooledObject("StarEffect"), start[1]) << "the one survivor comes round";
    // With the only survivor active, the next request has no idle copy to find and must grow the
    // queue.
    start[1]->SetActive(true);
    engine::GameObject* fresh = gm.GetPooledObject("StarEffect");
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, start[1]);
    for (engine::GameObject* o : Queue("StarEffect")) EXPECT_NE(o, nullptr);
}
