/*
 * Moves an object with a trail step by step and checks how many points the trail holds and how it
 * looks. A step is a sixtieth of a second and is when points are recorded and dropped, so the
 * position is set before it.
 */
#include <gtest/gtest.h>

#include "platform/render/RenderTestSupport.h"
#include "platform/render/TrailRenderer.h"

using namespace engine;
using namespace render_test;

namespace {

using TrailRendering = WorldFixture;

TEST_F(TrailRendering, PointsAreRecordedWhileMovingAndFadeTowardsTheTail) {
    auto& trail = Add<TrailRenderer>("trail", {-2, 0});
    trail.time = 1;
    trail.startWidth = 0.5f;
    trail.endWidth = 0;
    trail.startColor = Color(1, 0, 0);
    trail.endColor = Color(1, 0, 0, 0);
    // Move right at 4 units per second for half a second.
    Frame f;
    for (int i = 0; i < 30; ++i) {
        trail.transform().SetPosition(Vec3{-2 + 4 * static_cast<float>(i) / 60, 0});
        f = Step();
    }
    EXPECT_GE(trail.positionCount(), 25);
    // The head (at about x = -0.07) is nearly opaque and wide; the tail
    // (x = -2, half a second old) is faint.
    const int headRed = f.At(Px(-0.2f), Py(0)).r;
    const int tailRed = f.At(Px(-1.8f), Py(0)).r;
    EXPECT_GT(headRed, 180);
    EXPECT_LT(tailRed, headRed - 60);
    // The trail starts 0.5 wide, 0.25 to each side of its line, so 0.18 above the line is covered
    // near the head. Towards the tail it has narrowed to less than that.
    EXPECT_GT(f.At(Px(-0.3f), Py(0.18f)).r, ToRgb(kBackground).r + 40) << "wide near the head";
    EXPECT_LE(f.At(Px(-1.8f), Py(0.18f)).r, ToRgb(kBackground).r + 4) << "narrow near the tail";
}

TEST_F(TrailRendering, AStillTrailVanishesAfterItsTimeAndStopsRecordingWhenNotEmitting) {
    auto& trail = Add<TrailRenderer>("trail", {0, 0});
    trail.time = 0.5f;
    for (int i = 0; i < 10; ++i) {
        trail.transform().SetPosition(Vec3{static_cast<float>(i) * 0.2f, 0});
        Step();
    }
    // One point per step, and ten steps last about 0.17 s, well within the 0.5 s a point lives.
    EXPECT_EQ(trail.positionCount(), 10);
    for (int i = 0; i < 40; ++i) Step();  // standing still for two thirds of a second
    EXPECT_LE(trail.positionCount(), 1) << "only the point where it stands may remain";
    const Frame still = Step();
    EXPECT_TRUE(Near(still.At(Px(0.5f), Py(0)), ToRgb(kBackground)));

    // Not emitting, moving for longer than a point lives: nothing recorded.
    trail.emitting = false;
    // 40 steps outlast the 0.5 s lifetime, so a point left from before has expired by the end and
    // the count can reach 0.
    for (int i = 0; i < 40; ++i) {
        trail.transform().SetPosition(Vec3{-static_cast<float>(i) * 0.2f, 0});
        Step();
    }
    EXPECT_EQ(trail.positionCount(), 0);

    trail.emitting = true;
    for (int i = 0; i < 5; ++i) {
        trail.transform().SetPosition(Vec3{static_cast<float>(i) * 0.2f, 1});
        Step();
    }
    EXPECT_EQ(trail.positionCount(), 5);
    // Clear takes effect at once, without another step.
    trail.Clear();
    EXPECT_EQ(trail.positionCount(), 0);
}

TEST_F(TrailRendering, ReactivatingStartsAFreshTrail) {
    auto& trail = Add<TrailRenderer>("trail", {0, 0});
    for (int i = 0; i < 5; ++i) {
        trail.transform().SetPosition(Vec3{static_cast<float>(i), 0});
        Step();
    }
    trail.gameObject().SetActive(false);
    // Moved while inactive. Had the old points survived, the trail would stretch from (4, 0) to
    // here and the count would exceed 1.
    trail.transform().SetPosition(Vec3{0, -4});
    trail.gameObject().SetActive(true);
    Step();
    ASSERT_EQ(trail.positionCount(), 1);
    EXPECT_EQ(trail.GetPosition(0), Vec3(0, -4));
}

}  // namespace
