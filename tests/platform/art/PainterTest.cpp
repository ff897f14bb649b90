#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "platform/art/Painter.h"

using engine::Color;
using engine::Image;
using engine::Paint;
using engine::Painter;
using engine::PixelPoint;
using engine::Rgba8;
using engine::Shape;

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

enum class Cover { Clear, Partial, Opaque };

struct Probe {
    int x;
    int y;
    Cover expected;
};

struct ShapeCase {
    std::string name;
    Shape shape;
    std::vector<Probe> probes;
};

Cover Classify(uint8_t alpha) {
    if (alpha == 0) return Cover::Clear;
    return alpha == 255 ? Cover::Opaque : Cover::Partial;
}

const char* Describe(Cover c) {
    switch (c) {
        case Cover::Clear:
            return "clear";
        case Cover::Partial:
            return "partial";
        case Cover::Opaque:
            return "opaque";
    }
    return "?";
}

}  // namespace

// Each shape drawn white on a 64x64 transparent image, probed where it must be
// solid, absent, or on an anti-aliased edge.
TEST(Painter, ShapesCoverInsideLeaveOutsideAndSoftenEdges) {
    const std::vector<ShapeCase> cases = {
        // Disc of radius 20.3 at (32, 32): pixel 52's centre lies 20.5 from
        // the centre, 0.2 px outside the outline, so it is partly covered.
        {"disc",
         Shape::Disc({32, 32}, 20.3f),
         {{32, 32, Cover::Opaque},
          {1, 1, Cover::Clear},
          {60, 32, Cover::Clear},
          {52, 31, Cover::Partial},
          {31, 11, Cover::Partial}}},
        {"ring",
         Shape::Disc({32, 32}, 24.0f).Outline(6.0f),
         {{32, 32, Cover::Clear}, {10, 31, Cover::Opaque}, {1, 31, Cover::Clear}}},
        {"rounded box",
         Shape::Box({32, 32}, {20, 20}, 10.0f),
         {{32, 32, Cover::Opaque},
          {12, 32, Cover::Opaque},
          {12, 12, Cover::Clear},
          {51, 32, Cover::Opaque},
          {52, 32, Cover::Clear}}},
        // The gap between two tips of a star is outside it.
        {"star",
         Shape::Star({32, 32}, 5, 28.0f, 12.0f),
         {{32, 32, Cover::Opaque},
          {31, 8, Cover::Opaque},
          {32, 14, Cover::Opaque},
          {44, 14, Cover::Clear}}},
        {"line",
         Shape::Line({8, 32}, {56, 32}, 6.0f),
         {{32, 31, Cover::Opaque},
          {32, 32, Cover::Opaque},
          {32, 40, Cover::Clear},
          {3, 31, Cover::Clear}}},
        {"arrow",
         Shape::Arrow({4, 32}, {60, 32}, 8.0f, 20.0f, 30.0f),
         {{10, 31, Cover::Opaque},
          {10, 24, Cover::Clear},
          {45, 22, Cover::Opaque},
          {59, 20, Cover::Clear}}},
        {"triangle",
         Shape::Triangle({8, 56}, {56, 56}, {32, 8}),
         {{32, 40, Cover::Opaque}, {10, 12, Cover::Clear}, {54, 12, Cover::Clear}}},
        // Half a ring, right side only (from straight up, clockwise by pi).
        {"arc",
         Shape::Arc({32, 32}, 20.0f, 6.0f, -kPi / 2.0f, kPi),
         {{51, 31, Cover::Opaque}, {12, 31, Cover::Clear}, {32, 32, Cover::Clear}}},
        {"box minus disc",
         Shape::Box({32, 32}, {24, 24}).Minus(Shape::Disc({32, 32}, 10.0f)),
         {{32, 32, Cover::Clear}, {12, 12, Cover::Opaque}}},
    };
    for (const ShapeCase& c : cases) {
        Image image(64, 64);
        Painter(image).Fill(c.shape, Color::White());
        for (const Probe& probe : c.probes) {
            const uint8_t alpha = image.At(probe.x, probe.y).a;
            EXPECT_EQ(Classify(alpha), probe.expected)
                << c.name << " at (" << probe.x << ", " << probe.y << ") is "
                << Describe(Classify(alpha)) << " (alpha " << int{alpha} << "), expected "
                << Describe(probe.expected);
        }
    }
}

// The painter skips and fills whole blocks from one distance sample; the
// result must equal sampling every pixel.
TEST(Painter, BlockShortcutsMatchPerPixelCoverage) {
    const std::vector<std::pair<Shape, float>> cases = {
        {Shape::Disc({40, 40}, 30.0f), 1.0f},
        {Shape::Union({Shape::Disc({30, 40}, 20.0f), Shape::Disc({50, 40}, 20.0f)}), 1.0f},
        {Shape::Union({Shape::Box({20, 20}, {15, 10}, 4.0f), Shape::Line({10, 70}, {70, 10}, 5.0f),
                       Shape::Star({60, 60}, 6, 18.0f, 7.0f)}),
         1.0f},
        {Shape::Arc({40, 40}, 25.0f, 7.0f, 0.3f, 4.0f).Grown(2.0f), 1.0f},
        {Shape::Disc({40, 40}, 30.0f).Intersected(Shape::Box({50, 30}, {20, 30})), 1.0f},
        {Shape::Star({40, 40}, 5, 34.0f, 14.0f).Outline(5.0f), 1.0f},
        {Shape::Box({40, 40}, {22, 16}, 6.0f).Translated({3.5f, -2.0f}), 9.0f},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        const auto& [shape, softness] = cases[i];
        Image painted(80, 80);
        Painter painter(painted);
        painter.SetSoftness(softness);
        painter.Fill(shape, Color::White());
        for (int y = 0; y < 80; ++y) {
            for (int x = 0; x < 80; ++x) {
                const float d = shape.Distance({x + 0.5f, y + 0.5f});
                const Rgba8 expected = Color::White(Painter::Coverage(d, softness)).ToBytes();
                const uint8_t expectedAlpha = expected.a;
                ASSERT_EQ(painted.At(x, y).a, expectedAlpha)
                    << "case " << i << " at (" << x << ", " << y << "), distance " << d;
            }
        }
    }
}

// Unions skip parts whose bounds are far away; the distance must still be
// that of the nearest part, also for overlapping parts and intersections
// (whose distance can be less than the distance to their bounds).
TEST(Painter, UnionDistanceIsThatOfTheNearestPart) {
    const std::vector<Shape> parts = {
        Shape::Disc({30, 40}, 20.0f),
        Shape::Disc({50, 40}, 20.0f),
        // Just off the intersection's corner, nearer than its bounds but
        // farther than the intersection's own distance.
        Shape::Disc({80, 78}, 3.15f),
        Shape::Box({60, 70}, {15, 4}).Intersected(Shape::Box({72, 58}, {4, 15})),
        Shape::Line({5, 70}, {40, 78}, 3.0f).Grown(2.0f),
    };
    const Shape all = Shape::Union(parts);
    for (float y = -4.0f; y < 84.0f; y += 0.5f) {
        for (float x = -4.0f; x < 84.0f; x += 0.5f) {
            float nearest = parts[0].Distance({x, y});
            for (const Shape& part : parts) nearest = std::min(nearest, part.Distance({x, y}));
            ASSERT_FLOAT_EQ(all.Distance({x, y}), nearest) << "at (" << x << ", " << y << ")";
        }
    }
}

TEST(Painter, SoftnessWidensTheEdge) {
    const auto partialPixels = [](float softness) {
        Image image(64, 64);
        Painter painter(image);
        painter.SetSoftness(softness);
        painter.FillDisc({32, 32}, 20.0f, Color::White());
        int count = 0;
        for (int x = 0; x < 64; ++x) count += Classify(image.At(x, 32).a) == Cover::Partial;
        return count;
    };
    EXPECT_LE(partialPixels(1.0f), 2);
    EXPECT_GE(partialPixels(10.0f), 16);
}

TEST(Painter, OverAndEraseBlendWithStraightAlpha) {
    Image image(2, 1);
    image.Set(0, 0, {0, 0, 255, 255});  // opaque blue
    image.Set(1, 0, {0, 0, 0, 0});      // transparent
    Painter painter(image);
    painter.Fill(Shape::Box({1, 0.5f}, {1, 0.5f}), Color{1, 0, 0, 0.5f});
    // Half red over blue is an even mix and stays opaque; over nothing it is
    // the red itself at half alpha (straight alpha keeps the full colour).
    EXPECT_EQ(image.At(0, 0), (Rgba8{128, 0, 128, 255}));
    EXPECT_EQ(image.At(1, 0), (Rgba8{255, 0, 0, 128}));

    painter.SetBlendMode(Painter::BlendMode::Erase);
    painter.Fill(Shape::Box({0.5f, 0.5f}, {0.5f, 0.5f}), Color::White(0.5f));
    EXPECT_EQ(image.At(0, 0), (Rgba8{128, 0, 128, 128}));
    EXPECT_EQ(image.At(1, 0), (Rgba8{255, 0, 0, 128}));
}

TEST(Painter, GradientsRunFromFirstToLastStop) {
    Image image(64, 64);
    Painter painter(image);
    painter.FillAll(Paint::Linear({0, 0}, {0, 64}, Color::Black(), Color::White()));
    EXPECT_LE(image.At(10, 0).r, 4);
    EXPECT_GE(image.At(10, 63).r, 251);
    EXPECT_NEAR(image.At(10, 31).r, 126, 3);
    EXPECT_EQ(image.At(0, 20), image.At(63, 20));  // constant across the axis

    const Paint radial = Paint::Radial(
        {32, 32}, 32.0f,
        {{0.0f, Color::White()}, {0.5f, Color::Hex(0xFF0000)}, {1.0f, Color::Black(0.0f)}});
    const Color centre = radial.At({32, 32});
    const Color middle = radial.At({48, 32});
    const Color rim = radial.At({64, 32});
    EXPECT_FLOAT_EQ(centre.g, 1.0f);
    EXPECT_FLOAT_EQ(middle.r, 1.0f);
    EXPECT_FLOAT_EQ(middle.g, 0.0f);
    EXPECT_FLOAT_EQ(rim.a, 0.0f);
    // Fading to a transparent black keeps the colour, only the alpha drops.
    const Color fading = radial.At({56, 32});
    EXPECT_FLOAT_EQ(fading.r, 1.0f);
    EXPECT_NEAR(fading.a, 0.5f, 1e-5f);

    const Paint stripes = Paint::Stripes(0.0f, 10.0f, 4.0f, Color::Black(), Color::White());
    EXPECT_FLOAT_EQ(stripes.At({3, 0.5f}).r, 1.0f);  // on the stripe through y = 0
    EXPECT_FLOAT_EQ(stripes.At({3, 5.0f}).r, 0.0f);  // halfway between stripes
}

TEST(Painter, RejectsDegenerateGeometryWithAMessage) {
    EXPECT_THROW(Shape::Polygon({{0, 0}, {1, 1}}), std::invalid_argument);
    EXPECT_THROW(Shape::Star({0, 0}, 1, 5.0f, 2.0f), std::invalid_argument);
    EXPECT_THROW(Paint::Linear({0, 0}, {1, 0}, std::vector<engine::ColorStop>{}),
                 std::invalid_argument);
    EXPECT_THROW(Paint::Stripes(0.0f, 0.0f, 1.0f, Color::Black(), Color::White()),
                 std::invalid_argument);
}
