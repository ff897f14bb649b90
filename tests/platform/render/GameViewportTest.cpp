#include <gtest/gtest.h>

#include "platform/render/GameViewport.h"

using namespace engine;

namespace {

TEST(WindowViewport, TheLargestCentred9By16RectangleFitsAnyTarget) {
    struct Case {
        int w, h;
        RectI expected;
    };
    const Case cases[] = {
        {540, 960, {0, 0, 540, 960}},     // exact
        {1000, 960, {230, 0, 540, 960}},  // wide: bars left and right
        {540, 1200, {0, 120, 540, 960}},  // tall: bars top and bottom
        {1920, 1080, {656, 0, 608, 1080}},
        {541, 960, {0, 0, 540, 960}},  // one spare column: no bar worth the name
        {0, 0, {0, 0, 1, 1}},          // a minimised window
    };
    for (const Case& c : cases) {
        const RectI r = GameViewport::Fit(c.w, c.h);
        EXPECT_EQ(r.x, c.expected.x) << c.w << "x" << c.h;
        EXPECT_EQ(r.y, c.expected.y) << c.w << "x" << c.h;
        EXPECT_EQ(r.w, c.expected.w) << c.w << "x" << c.h;
        EXPECT_EQ(r.h, c.expected.h) << c.w << "x" << c.h;
    }
}

TEST(WindowViewport, PointsMapFromWindowPointsThroughTheLetterbox) {
    // A HiDPI window: 500 x 480 points, 1000 x 960 pixels.
    const Vec2 target = GameViewport::WindowToTarget({250, 240}, 500, 480, 1000, 960);
    EXPECT_EQ(target, Vec2(500, 480));
    const RectI vp = GameViewport::Fit(1000, 960);
    const Vec2 p = GameViewport::FromTarget(vp, target);
    EXPECT_EQ(p, Vec2(270, 480));
    EXPECT_TRUE(GameViewport::Contains(vp, p));
    const Vec2 inBar = GameViewport::FromTarget(vp, {100, 10});
    EXPECT_FALSE(GameViewport::Contains(vp, inBar));
    EXPECT_EQ(GameViewport::Clamp(vp, inBar), Vec2(0, 10));
    EXPECT_EQ(GameViewport::Clamp(vp, {900, 2000}), Vec2(539, 959));
}

}  // namespace
