/*
 * Checks how coroutines started on a component wait, resume and stop, by driving a real engine in
 * frames of 0.02 s. The fixture builds a fresh engine and one Waiter per test, and the Waiter's
 * routines leave their traces in marks and loops. Each test starts routines, advances frames and
 * compares those traces with the expected frame numbers.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/Engine.h"

using namespace engine;

namespace {

class Waiter : public Component {
    KV_COMPONENT(Waiter)
  public:
    std::vector<double> marks;
    int loops = 0;

    Routine WaitThenMark(float seconds) {
        co_await WaitForSeconds{seconds};
        marks.push_back(engine().time().time);
    }
    Routine RealTimeMark(float seconds) {
        co_await WaitForSecondsRealtime{seconds};
        marks.push_back(engine().time().unscaledTime);
    }
    Routine Forever() {
        for (;;) {
            ++loops;
            co_await NextFrame{};
        }
    }
};

struct RoutineTest : ::testing::Test {
    Engine engine;
    // Must stay below engine, since members are initialised in declaration order and this one is
    // made from it.
    Waiter& waiter = engine.CreateGameObject("w").AddComponent<Waiter>();
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.RunFrame(0.02);
    }
};

}  // namespace

TEST_F(RoutineTest, ScaledWaitFollowsTimeScaleAndRealWaitDoesNot) {
    engine.time().timeScale = 0.5f;
    waiter.StartCoroutine(waiter.WaitThenMark(1.0f));
    waiter.StartCoroutine(waiter.RealTimeMark(1.0f));
    Frames(49);
    EXPECT_TRUE(waiter.marks.empty());
    Frames(1);
    ASSERT_EQ(waiter.marks.size(), 1u) << "real time: 1 s after 50 frames of 0.02 s";
    Frames(49);
    EXPECT_EQ(waiter.marks.size(), 1u);
    Frames(1);
    ASSERT_EQ(waiter.marks.size(), 2u) << "scaled: 1 s of game time after 100 frames at 0.5";
}

TEST_F(RoutineTest, StopByHandleAndByDeactivationAndDestroy) {
    RoutineHandle h = waiter.StartCoroutine(waiter.WaitThenMark(0.1f));
    waiter.StartCoroutine(waiter.Forever());
    EXPECT_EQ(waiter.loops, 1) << "runs at once until its first wait";
    waiter.StopCoroutine(h);
    // Ten frames are 0.2 s, twice the stopped wait, so empty marks prove the stop. Forever adds
    // one loop per frame to its first: 1 + 10 = 11.
    Frames(10);
    EXPECT_TRUE(waiter.marks.empty());
    EXPECT_EQ(waiter.loops, 11);

    waiter.gameObject().SetActive(false);
    EXPECT_EQ(engine.runningRoutineCount(), 0u) << "deactivating stops every routine";
    Frames(3);
    EXPECT_EQ(waiter.loops, 11);

    waiter.gameObject().SetActive(true);
    waiter.StartCoroutine(waiter.Forever());
    EXPECT_EQ(engine.runningRoutineCount(), 1u);
    engine.DestroyImmediate(waiter.gameObject());
    EXPECT_EQ(engine.runningRoutineCount(), 0u);
    Frames(2);
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectDoesNothing) {
    waiter.gameObject().SetActive(false);
    // Calling Forever() only creates the routine; loops staying 0 shows its body never ran, not
    // even up to the first wait.
    EXPECT_FALSE(waiter.StartCoroutine(waiter.Forever()));
    EXPECT_EQ(waiter.loops, 0);
}
