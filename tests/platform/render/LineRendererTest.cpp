/*
 * Draws polylines into a small offscreen world and probes single pixels on either side of the
 * expected edges, using the fixture's scale of 32 pixels per world unit. Width, colour, local
 * space and corner joins are checked this way. The last test needs no device: it feeds points
 * straight to a GeometryBuffer and inspects the vertices.
 */
#include <gtest/gtest.h>

#include "platform/render/GeometryBuffer.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/RenderTestSupport.h"

using namespace engine;
using namespace render_test;

namespace {

using LineRendering = WorldFixture;

const Rgb kWhite{255, 255, 255};

TEST_F(LineRendering, ALineIsAsWideAsItsWidthInWorldUnits) {
    auto& line = Add<LineRenderer>("line", {0, 0});
    line.SetPositionCount(2);
    line.SetPosition(0, {-2, 0});
    line.SetPosition(1, {2, 0});
    line.SetWidth(0.5f);  // 16 px: 8 px either side of y = 0
    const Frame f = Draw();
    const Rgb bg = ToRgb(kBackground);
    // The edge lies 8 px from the centre, so probes at 6 and 10 px leave 2 px of slack for
    // rounding on both sides.
    for (float x : {-1.8f, 0.0f, 1.8f}) {
        EXPECT_TRUE(Near(f.At(Px(x), Py(0) - 6), kWhite)) << x;
        EXPECT_TRUE(Near(f.At(Px(x), Py(0) + 6), kWhite)) << x;
        EXPECT_TRUE(Near(f.At(Px(x), Py(0) - 10), bg)) << x;
        EXPECT_TRUE(Near(f.At(Px(x), Py(0) + 10), bg)) << x;
    }
    EXPECT_TRUE(Near(f.At(Px(2.2f), Py(0)), bg)) << "no cap past the last point";
}

TEST_F(LineRendering, WidthAndColourRunFromStartToEndAlongTheLength) {
    auto& line = Add<LineRenderer>("line", {0, 0});
    // Three points with a short first segment: the middle point is at a
    // quarter of the length.
    line.positions = {{-2, 0}, {-1, 0}, {2, 0}};
    line.startWidth = 0.1f;
    line.endWidth = 1.0f;
    line.startColor = Color(1, 0, 0);
    line.endColor = Color(0, 0, 1);
    const Frame f = Draw();
    // 0.1 of the 4 units is 2.5% of the way, so red is still about 249 and the width about 0.12.
    // At the other end the width is about 0.98, so 0.4 above the centre is still inside.
    const Rgb nearStart = f.At(Px(-1.9f), Py(0));
    const Rgb nearEnd = f.At(Px(1.9f), Py(0));
    EXPECT_GT(nearStart.r, 230);
    EXPECT_GT(nearEnd.b, 230);
    EXPECT_TRUE(Near(f.At(Px(1.9f), Py(0.4f)), nearEnd, 12)) << "wide at the end";
    EXPECT_TRUE(Near(f.At(Px(-1.9f), Py(0.2f)), ToRgb(kBackground))) << "thin at the start";
}

TEST_F(LineRendering, LocalPointsFollowTheTransformAndDisabledLinesHide) {
    auto& line = Add<LineRenderer>("line", {0, 3});
    line.positions = {{-1, 0}, {1, 0}};
    line.SetWidth(0.5f);
    line.useWorldSpace = false;
    line.transform().SetLocalRotation(90);  // now vertical through (0, 3)
    Frame f = Draw();
    // The turned line runs from y = 2 to 4. The next probe would be hit if the rotation were
    // ignored, the one after it if the points were taken as world positions.
    EXPECT_TRUE(Near(f.At(Px(0), Py(3.8f)), kWhite));
    EXPECT_TRUE(Near(f.At(Px(0.8f), Py(3)), ToRgb(kBackground)));
    EXPECT_TRUE(Near(f.At(Px(0), Py(0)), ToRgb(kBackground)));
    line.SetEnabled(false);
    f = Draw();
    EXPECT_TRUE(Near(f.At(Px(0), Py(3.8f)), ToRgb(kBackground)));
}

TEST_F(LineRendering, CornersAreMitredSoAnElbowHasNoNotch) {
    auto& line = Add<LineRenderer>("elbow", {0, 0});
    line.positions = {{-2, 0}, {0, 0}, {0, 2}};
    line.SetWidth(0.5f);
    // The mitre's tip is at (0.25, -0.25). A bevelled corner would stop at x - y = 0.25 and miss
    // the first probe, where x - y is 0.4; the second probe lies beyond the tip.
    const Frame f = Draw();
    // The outer corner square of the elbow (below right of the joint).
    EXPECT_TRUE(Near(f.At(Px(0.2f), Py(-0.2f)), kWhite));
    EXPECT_TRUE(Near(f.At(Px(0.4f), Py(-0.4f)), ToRgb(kBackground)));
}

TEST(LineStrip, RepeatedPointsAndASingleDistinctPointAddNothingBroken) {
    GeometryBuffer g;
    const StripPoint one[] = {{{5, 5}, 2, Color::White()}, {{5, 5}, 2, Color::White()}};
    g.AddStrip(one);
    EXPECT_TRUE(g.empty());
    const StripPoint hairpin[] = {{{0, 0}, 2, Color::White()},
                                  {{10, 0}, 2, Color::White()},
                                  {{10, 0}, 2, Color::White()},
                                  {{0, 0}, 2, Color::White()}};
    // The buffer is still empty here, so the count below belongs to this strip alone: three points
    // remain, with two vertices each.
    g.AddStrip(hairpin);
    ASSERT_EQ(g.vertices().size(), 6u) << "the repeated point is dropped";
    for (const RenderVertex& v : g.vertices()) {
        EXPECT_TRUE(std::isfinite(v.position.x) && std::isfinite(v.position.y));
        // A full turn must not spike: the mitre is held at twice the half width.
        EXPECT_LE(std::abs(v.position.y), 2.0f + 1e-4f);
    }
}

}  // namespace
