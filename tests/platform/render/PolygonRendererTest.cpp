/*
 * Draws one concave polygon twice in a single frame, with its corners in opposite orders, and
 * probes pixels inside and outside each copy.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/render/PolygonRenderer.h"
#include "platform/render/RenderTestSupport.h"

using namespace engine;
using namespace render_test;

namespace {

using PolygonRendering = WorldFixture;

// An L: a concave outline, whose notch must stay empty however its corners
// are ordered (one L above the middle counter-clockwise, one below clockwise).
TEST_F(PolygonRendering, AConcaveOutlineIsFilledInsideAndNotInItsNotchEitherWay) {
    const std::vector<Vec2> l = {{-1, -1},       {1, -1},    {1, -0.5f},
                                 {-0.5f, -0.5f}, {-0.5f, 1}, {-1, 1}};
    // Each copy is 2 units high, so they cover y = 1.5 to 3.5 and -3.5 to -1.5 and cannot touch
    // each other's probes.
    for (const float y : {2.5f, -2.5f}) {
        auto& polygon = Add<PolygonRenderer>("wedge", {0, y});
        polygon.points = l;
        if (y < 0) std::reverse(polygon.points.begin(), polygon.points.end());
        polygon.color = Color(1, 0, 0);
    }
    const Frame f = Draw();
    for (const float y : {2.5f, -2.5f}) {
        SCOPED_TRACE(y > 0 ? "counter-clockwise" : "clockwise");
        for (const Vec2 inside : {Vec2{-0.75f, -0.75f}, Vec2{0.75f, -0.75f}, Vec2{-0.75f, 0.75f}})
            EXPECT_GT(f.At(Px(inside.x), Py(y + inside.y)).r, 230) << inside.x << "," << inside.y;
        // The first two probes lie in the notch, inside the outline's bounding square; the third
        // is to the left of the whole shape.
        for (const Vec2 outside : {Vec2{0.25f, 0.25f}, Vec2{0.75f, 0.75f}, Vec2{-1.3f, 0}})
            EXPECT_TRUE(Near(f.At(Px(outside.x), Py(y + outside.y)), ToRgb(kBackground)))
                << outside.x << "," << outside.y;
    }
}

}  // namespace
