#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/render/RenderTestSupport.h"
#include "platform/sdl/SdlRenderDevice.h"
#include "platform/sdl/SoftwareTriangleSplitter.h"

using namespace engine;
using namespace render_test;

namespace {

double Area(const RenderVertex& a, const RenderVertex& b, const RenderVertex& c) {
    return std::fabs((b.position.x - a.position.x) * (c.position.y - a.position.y) -
                     (b.position.y - a.position.y) * (c.position.x - a.position.x)) /
           2;
}

// A square of the given side around a centre, turned by an angle, mapping
// the whole texture.
struct TurnedSquare {
    RenderVertex v[4];
    int i[6] = {0, 1, 2, 0, 2, 3};
    Vec2 origin, alongU, alongV;  // corner of uv (0, 0) and the unit sides
    float side = 0;

    TurnedSquare(Vec2 centre, float side_, float degrees) : side(side_) {
        const float a = degrees * 3.14159265f / 180;
        alongU = {std::cos(a), std::sin(a)};
        alongV = {-std::sin(a), std::cos(a)};
        const float h = side / 2;
        origin = {centre.x - alongU.x * h - alongV.x * h, centre.y - alongU.y * h - alongV.y * h};
        const Vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        for (int k = 0; k < 4; ++k)
            v[k] = {{origin.x + (alongU.x * uvs[k].x + alongV.x * uvs[k].y) * side,
                     origin.y + (alongU.y * uvs[k].x + alongV.y * uvs[k].y) * side},
                    Color::White(),
                    uvs[k]};
    }
    float UAt(float x, float y) const {
        return ((x - origin.x) * alongU.x + (y - origin.y) * alongU.y) / side;
    }
    float VAt(float x, float y) const {
        return ((x - origin.x) * alongV.x + (y - origin.y) * alongV.y) / side;
    }
};

// The fault as players saw it: a big turned picture drawn by the software
// renderer (the results screen's rays at full size) sampled garbage once
// its texel coordinates times its area passed what SDL's ints hold.
TEST(SoftwareTriangleSplitter, ALargeTurnedPictureDrawsItsOwnTexels) {
    std::string error;
    auto device = SdlRenderDevice::CreateOffscreen(1200, 1200, error);
    ASSERT_TRUE(device) << error;
    // 1024 x 4, red rising with x: a texel's red tells where it came from.
    constexpr int kWidth = 1024;
    std::vector<uint8_t> rgba(kWidth * 4 * 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < kWidth; ++x) {
            uint8_t* p = &rgba[static_cast<size_t>((y * kWidth + x) * 4)];
            p[0] = static_cast<uint8_t>(x / 4);
            p[1] = 0;
            p[2] = 255;
            p[3] = 255;
        }
    const TextureId t = device->CreateTexture(kWidth, 4, rgba);
    ASSERT_NE(t, 0u);
    const TurnedSquare quad({600, 600}, 1100, 30);
    ASSERT_FALSE(SoftwareTriangleSplitter::Fits(quad.v[0], quad.v[1], quad.v[2], kWidth, 4))
        << "the test must draw a triangle past the rasterizer's range";
    device->BeginFrame(Color::Black());
    device->DrawGeometry(t, quad.v, quad.i);
    const Frame f(*device);
    int checked = 0;
    for (int y = 150; y <= 1050; y += 150)
        for (int x = 150; x <= 1050; x += 150) {
            const float u = quad.UAt(static_cast<float>(x), static_cast<float>(y));
            const float v = quad.VAt(static_cast<float>(x), static_cast<float>(y));
            if (u < 0.02f || u > 0.98f || v < 0.02f || v > 0.98f) continue;
            const int red = static_cast<int>(u * kWidth) / 4;
            EXPECT_TRUE(Near(f.At(x, y), {red, 0, 255}, 3)) << "at " << x << "," << y;
            ++checked;
        }
    EXPECT_GT(checked, 20);
}

TEST(SoftwareTriangleSplitter, SplitsOnlyWhatIsTooLargeAndKeepsEveryPixelCovered) {
    SoftwareTriangleSplitter splitter;
    const TurnedSquare small({100, 100}, 100, 30);
    EXPECT_FALSE(splitter.Split(small.v, small.i, 1024, 1024));

    // A small triangle first, then the large square: order and area kept.
    std::vector<RenderVertex> v(small.v, small.v + 3);
    const TurnedSquare large({600, 600}, 1100, 30);
    v.insert(v.end(), large.v, large.v + 4);
    const std::vector<int> i = {0, 1, 2, 3, 4, 5, 3, 5, 6};
    ASSERT_TRUE(splitter.Split(v, i, 1024, 1024));
    const auto out = splitter.vertices();
    const auto idx = splitter.indices();
    ASSERT_EQ(idx.size() % 3, 0u);
    ASSERT_GT(idx.size(), i.size());
    EXPECT_EQ(out[static_cast<size_t>(idx[0])].position.x, v[0].position.x) << "the order is kept";
    EXPECT_NEAR(Area(out[static_cast<size_t>(idx[0])], out[static_cast<size_t>(idx[1])],
                     out[static_cast<size_t>(idx[2])]),
                Area(v[0], v[1], v[2]), 1e-3);
    double area = 0;
    for (size_t k = 3; k < idx.size(); k += 3) {
        const RenderVertex& a = out[static_cast<size_t>(idx[k])];
        const RenderVertex& b = out[static_cast<size_t>(idx[k + 1])];
        const RenderVertex& c = out[static_cast<size_t>(idx[k + 2])];
        EXPECT_TRUE(SoftwareTriangleSplitter::Fits(a, b, c, 1024, 1024));
        area += Area(a, b, c);
    }
    EXPECT_NEAR(area, 1100.0 * 1100.0, 1100.0 * 1100.0 * 1e-4);

    // Untextured, a full-screen triangle is near the colour arithmetic's
    // limit, and coordinates nothing can bring into range stay bounded.
    const float inf = std::numeric_limits<float>::infinity();
    const RenderVertex bad[3] = {{{0, 0}, Color::White(), {0, 0}},
                                 {{inf, 0}, Color::White(), {1, 0}},
                                 {{0, 1e30f}, Color::White(), {0, 1}}};
    const int tri[3] = {0, 1, 2};
    splitter.Split(bad, tri, 0, 0);
    EXPECT_LE(splitter.indices().size(), size_t{3} << 12);
}

}  // namespace
