#pragma once
// A 2D shape described by its signed distance: Distance(p) is how many pixels
// p lies outside the outline (negative inside). The Painter turns that
// distance into coverage, which is what gives every edge its ~1 px
// anti-aliasing, and lets shapes be grown, outlined, combined and cut without
// any loss of edge quality.
//
// Coordinates are pixels (see PixelGeometry.h: y points down). Angles are in
// radians; 0 points right and positive angles turn clockwise on screen.
// Distances are exact for the primitives; combinations (Union, Minus,
// Intersected) give the usual bound, exact on the outline, which is all the
// anti-aliasing needs. Every distance changes by at most the distance moved;
// the Painter relies on that to skip or fill whole blocks from one sample.
#include <vector>

#include "platform/art/PixelGeometry.h"

namespace engine {

class Shape {
  public:
    // A conservative box around every point with Distance <= 0.
    struct Bounds {
        float minX = 0.0f;
        float minY = 0.0f;
        float maxX = 0.0f;
        float maxY = 0.0f;
    };

    static Shape Disc(PixelPoint centre, float radius);
    // A box of half extents `halfSize`, its corners rounded by `cornerRadius`
    // (clamped to the shorter half extent).
    static Shape Box(PixelPoint centre, PixelPoint halfSize, float cornerRadius = 0.0f);
    // Any simple polygon (convex or not, either winding). Throws
    // std::invalid_argument for fewer than three points.
    static Shape Polygon(std::vector<PixelPoint> points);
    static Shape Triangle(PixelPoint a, PixelPoint b, PixelPoint c);
    // A star of `points` tips (at least 2) alternating between the outer and
    // inner radius. Rotation 0 puts the first tip straight up.
    static Shape Star(PixelPoint centre, int points, float outerRadius, float innerRadius,
                      float rotation = 0.0f);
    // A regular polygon with `sides` corners (at least 3) on `radius`;
    // rotation 0 puts a corner straight up.
    static Shape RegularPolygon(PixelPoint centre, int sides, float radius, float rotation = 0.0f);
    // A line from a to b, `thickness` wide, with round caps.
    static Shape Line(PixelPoint a, PixelPoint b, float thickness);
    // Part of a ring of centre-line `radius`, `thickness` wide, from
    // `startAngle` sweeping clockwise by `sweep` radians, with round caps.
    static Shape Arc(PixelPoint centre, float radius, float thickness, float startAngle,
                     float sweep);
    // An arrow from `tail` to `tip`: a shaft `shaftWidth` wide and a head
    // `headLength` long and `headWidth` wide at its base.
    static Shape Arrow(PixelPoint tail, PixelPoint tip, float shaftWidth, float headLength,
                       float headWidth);
    // Everything inside any of the parts (an empty list contains nothing).
    static Shape Union(std::vector<Shape> parts);

    // The outline pushed outwards by `pixels` (inwards when negative); corners
    // it pushes out become round.
    Shape Grown(float pixels) const;
    // The band `thickness` wide just inside the outline, so a stroked shape
    // keeps the shape's own bounds.
    Shape Outline(float thickness) const;
    Shape Translated(PixelPoint offset) const;
    Shape Minus(const Shape& hole) const;
    Shape Intersected(const Shape& other) const;

    // Signed distance in pixels from p to the outline; negative inside.
    float Distance(PixelPoint p) const;
    const Bounds& GetBounds() const { return m_bounds; }

  private:
    enum class Kind {
        Disc,
        Box,
        Polygon,
        Line,
        Arc,
        Union,
        Minus,
        Intersect,
        Grow,
        Outline,
        Translate
    };

    explicit Shape(Kind kind) : m_kind(kind) {}
    // Fills in the cached bounds once a shape is fully built.
    static Shape Sealed(Shape s);
    Bounds ComputeBounds() const;

    Kind m_kind;
    PixelPoint m_a;        // centre, or a line's start, or a translation
    PixelPoint m_b;        // half size, or a line's end
    float m_r = 0.0f;      // radius, half thickness, corner radius, grow amount
    float m_start = 0.0f;  // Arc
    float m_sweep = 0.0f;  // Arc
    float m_ring = 0.0f;   // Arc: centre-line radius
    std::vector<PixelPoint> m_points;
    std::vector<Shape> m_children;
    Bounds m_bounds;
    // Distance is never less than the distance to m_bounds (true for every
    // kind but intersections), so a union may skip this part when far away.
    bool m_tight = true;
};

}  // namespace engine
