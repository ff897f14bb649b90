#pragma once
// Small geometry records for the procedural art, in pixel units.
// A point or offset in an image's pixel space: x to the right, y downwards,
// the image's top-left corner at (0, 0). Pixel (i, j) covers [i, i+1) x [j, j+1),
// so its centre is (i + 0.5, j + 0.5).
#include <cmath>

namespace engine {

struct PixelPoint {
    float x = 0.0f;
    float y = 0.0f;

    friend constexpr PixelPoint operator+(PixelPoint a, PixelPoint b) {
        return {a.x + b.x, a.y + b.y};
    }
    friend constexpr PixelPoint operator-(PixelPoint a, PixelPoint b) {
        return {a.x - b.x, a.y - b.y};
    }
    friend constexpr PixelPoint operator*(PixelPoint a, float s) { return {a.x * s, a.y * s}; }
    friend constexpr PixelPoint operator*(float s, PixelPoint a) { return {a.x * s, a.y * s}; }
    friend constexpr bool operator==(PixelPoint, PixelPoint) = default;

    static constexpr float Dot(PixelPoint a, PixelPoint b) { return a.x * b.x + a.y * b.y; }
    // z of the 3D cross product; positive when b turns clockwise from a on screen.
    static constexpr float Cross(PixelPoint a, PixelPoint b) { return a.x * b.y - a.y * b.x; }
    float Length() const { return std::sqrt(x * x + y * y); }
    // The unit vector at an angle in radians: 0 points right, positive angles
    // turn clockwise on screen (towards +y, which is down).
    static PixelPoint FromAngle(float radians) { return {std::cos(radians), std::sin(radians)}; }
};

// An axis-aligned pixel rectangle: x, y of the top-left corner, then size.
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    int Right() const { return x + width; }    // one past the last column
    int Bottom() const { return y + height; }  // one past the last row
    bool Overlaps(const PixelRect& o) const {
        return x < o.Right() && o.x < Right() && y < o.Bottom() && o.y < Bottom();
    }
    friend constexpr bool operator==(const PixelRect&, const PixelRect&) = default;
};

}  // namespace engine
