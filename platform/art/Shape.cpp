/*
 * Builds shapes as small trees and answers how far a point lies from their outline. Primitives
 * compute the distance from their own numbers, while combined shapes hold copies of their operands
 * and adjust or merge the distances those return. Each factory sets its fields first and then
 * passes the shape through Sealed, directly or by way of Polygon, which caches the bounds and the
 * flag that lets unions skip distant parts. Since a parent's bounds come from its children's
 * cached ones, children must be sealed before they are combined.
 */
#include "platform/art/Shape.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <stdexcept>

namespace engine {

namespace {

constexpr float kTau = 2.0f * std::numbers::pi_v<float>;

float SegmentDistance(PixelPoint p, PixelPoint a, PixelPoint b) {
    const PixelPoint pa = p - a;
    const PixelPoint ba = b - a;
    const float lengthSquared = PixelPoint::Dot(ba, ba);
    // Clamping the projection to the segment makes points past an end measure to that end, which
    // is what rounds a line's caps. A zero-length segment counts as the point a.
    const float h = lengthSquared > 0.0f
                        ? std::clamp(PixelPoint::Dot(pa, ba) / lengthSquared, 0.0f, 1.0f)
                        : 0.0f;
    return (pa - ba * h).Length();
}

// Exact signed distance to a simple polygon: the nearest edge gives the
// distance, a crossing count gives the sign.
float PolygonDistance(PixelPoint p, const std::vector<PixelPoint>& v) {
    // Comparisons are made on squared distances, so one square root at the end is enough.
    float best = PixelPoint::Dot(p - v[0], p - v[0]);
    bool inside = false;
    // j trails i by one and starts at the last point, so the closing edge is included without
    // repeating the first point.
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
        const PixelPoint e = v[j] - v[i];
        const PixelPoint w = p - v[i];
        const float lengthSquared = PixelPoint::Dot(e, e);
        const float h = lengthSquared > 0.0f
                            ? std::clamp(PixelPoint::Dot(w, e) / lengthSquared, 0.0f, 1.0f)
                            : 0.0f;
        const PixelPoint off = w - e * h;
        best = std::min(best, PixelPoint::Dot(off, off));
        // An edge toggles the sign when it spans p's height and lies to the right of p. One end
        // counts as inclusive and the other as exclusive, so a corner exactly at p's height is not
        // counted twice and horizontal edges never count. In the square (0, 0), (4, 0), (4, 4),
        // (0, 4), the point (1, 2) crosses only the edge at x = 4, so it is inside, at distance
        // -1.
        const bool above = p.y >= v[i].y;
        const bool below = p.y < v[j].y;
        const bool left = e.x * w.y > e.y * w.x;
        if ((above && below && left) || (!above && !below && !left)) inside = !inside;
    }
    const float d = std::sqrt(best);
    return inside ? -d : d;
}

// Distance from p to a box, 0 inside it.
float BoxGap(PixelPoint p, const Shape::Bounds& b) {
    const float dx = std::max({b.minX - p.x, p.x - b.maxX, 0.0f});
    const float dy = std::max({b.minY - p.y, p.y - b.maxY, 0.0f});
    return std::sqrt(dx * dx + dy * dy);
}

}  // namespace

Shape Shape::Sealed(Shape s) {
    // Must come after every field and child is in place, because the result is cached and not
    // refreshed later.
    s.m_bounds = s.ComputeBounds();
    // An intersection's distance can be less than the distance to its
    // (intersected) bounds, so unions never skip one, or anything holding one.
    s.m_tight =
        s.m_kind != Kind::Intersect && std::all_of(s.m_children.begin(), s.m_children.end(),
                                                   [](const Shape& c) { return c.m_tight; });
    return s;
}

Shape Shape::Disc(PixelPoint centre, float radius) {
    Shape s(Kind::Disc);
    s.m_a = centre;
    s.m_r = radius;
    return Sealed(std::move(s));
}

Shape Shape::Box(PixelPoint centre, PixelPoint halfSize, float cornerRadius) {
    Shape s(Kind::Box);
    s.m_a = centre;
    // Negative extents become zero, which also keeps the upper limit of the clamp below from
    // falling under its lower one.
    s.m_b = {std::max(halfSize.x, 0.0f), std::max(halfSize.y, 0.0f)};
    s.m_r = std::clamp(cornerRadius, 0.0f, std::min(s.m_b.x, s.m_b.y));
    return Sealed(std::move(s));
}

Shape Shape::Polygon(std::vector<PixelPoint> points) {
    if (points.size() < 3) throw std::invalid_argument("a polygon needs at least three points");
    Shape s(Kind::Polygon);
    s.m_points = std::move(points);
    return Sealed(std::move(s));
}

Shape Shape::Triangle(PixelPoint a, PixelPoint b, PixelPoint c) {
    return Polygon({a, b, c});
}

Shape Shape::Star(PixelPoint centre, int points, float outerRadius, float innerRadius,
                  float rotation) {
    if (points < 2) throw std::invalid_argument("a star needs at least two tips");
    std::vector<PixelPoint> corners;
    corners.reserve(static_cast<size_t>(points) * 2);
    const float step = kTau / static_cast<float>(points * 2);
    // y points down, so straight up is minus a quarter turn.
    const float up = -std::numbers::pi_v<float> / 2.0f + rotation;
    for (int i = 0; i < points * 2; ++i) {
        // Even corners are tips and odd ones notches. Five tips make ten corners, 36 degrees
        // apart.
        const float radius = i % 2 == 0 ? outerRadius : innerRadius;
        corners.push_back(centre +
                          PixelPoint::FromAngle(up + step * static_cast<float>(i)) * radius);
    }
    return Polygon(std::move(corners));
}

Shape Shape::RegularPolygon(PixelPoint centre, int sides, float radius, float rotation) {
    if (sides < 3) throw std::invalid_argument("a regular polygon needs at least three sides");
    std::vector<PixelPoint> corners;
    const float step = kTau / static_cast<float>(sides);
    const float up = -std::numbers::pi_v<float> / 2.0f + rotation;
    for (int i = 0; i < sides; ++i) {
        corners.push_back(centre +
                          PixelPoint::FromAngle(up + step * static_cast<float>(i)) * radius);
    }
    return Polygon(std::move(corners));
}

Shape Shape::Line(PixelPoint a, PixelPoint b, float thickness) {
    Shape s(Kind::Line);
    s.m_a = a;
    s.m_b = b;
    s.m_r = thickness * 0.5f;
    return Sealed(std::move(s));
}

Shape Shape::Arc(PixelPoint centre, float radius, float thickness, float startAngle, float sweep) {
    Shape s(Kind::Arc);
    s.m_a = centre;
    s.m_ring = radius;
    s.m_r = thickness * 0.5f;
    // Wraps the start into one positive turn, so -90 degrees is stored as 270.
    s.m_start = startAngle - kTau * std::floor(startAngle / kTau);
    // A negative sweep becomes 0, which leaves a round dot at the start; a full turn or more
    // closes the ring.
    s.m_sweep = std::clamp(sweep, 0.0f, kTau);
    return Sealed(std::move(s));
}

Shape Shape::Arrow(PixelPoint tail, PixelPoint tip, float shaftWidth, float headLength,
                   float headWidth) {
    const PixelPoint d = tip - tail;
    const float length = d.Length();
    // When tail and tip coincide there is no direction to normalise, so the arrow is taken to
    // point right.
    const PixelPoint dir = length > 0.0f ? d * (1.0f / length) : PixelPoint{1.0f, 0.0f};
    const PixelPoint n{-dir.y, dir.x};
    // The head is never longer than the arrow: with length 5 and a head of 8, the base falls on
    // the tail and the shaft vanishes.
    const PixelPoint base = tip - dir * std::min(headLength, length);
    const float s = shaftWidth * 0.5f;
    const float h = headWidth * 0.5f;
    return Polygon(
        {tail + n * s, base + n * s, base + n * h, tip, base - n * h, base - n * s, tail - n * s});
}

Shape Shape::Union(std::vector<Shape> parts) {
    Shape s(Kind::Union);
    s.m_children = std::move(parts);
    return Sealed(std::move(s));
}

Shape Shape::Grown(float pixels) const {
    Shape s(Kind::Grow);
    s.m_r = pixels;
    // The operand is copied with its whole subtree, so the new shape does not depend on the
    // original staying alive.
    s.m_children.push_back(*this);
    return Sealed(std::move(s));
}

Shape Shape::Outline(float thickness) const {
    Shape s(Kind::Outline);
    s.m_r = thickness * 0.5f;
    s.m_children.push_back(*this);
    return Sealed(std::move(s));
}

Shape Shape::Translated(PixelPoint offset) const {
    Shape s(Kind::Translate);
    s.m_a = offset;
    s.m_children.push_back(*this);
    return Sealed(std::move(s));
}

Shape Shape::Minus(const Shape& hole) const {
    Shape s(Kind::Minus);
    s.m_children = {*this, hole};
    return Sealed(std::move(s));
}

Shape Shape::Intersected(const Shape& other) const {
    Shape s(Kind::Intersect);
    s.m_children = {*this, other};
    return Sealed(std::move(s));
}

float Shape::Distance(PixelPoint p) const {
    switch (m_kind) {
        case Kind::Disc:
            return (p - m_a).Length() - m_r;
        case Kind::Box: {
            // Measures from an inner box shrunk by the corner radius, then subtracts that radius
            // to round the corners. With half size (10, 5) and radius 2, a point (11, 7) from the
            // centre gives q = (3, 4), length 5 and distance 3. Inside the inner box the length is
            // 0 and the larger, negative q counts: the centre gives -3 - 2 = -5.
            const float qx = std::abs(p.x - m_a.x) - (m_b.x - m_r);
            const float qy = std::abs(p.y - m_a.y) - (m_b.y - m_r);
            const PixelPoint outside{std::max(qx, 0.0f), std::max(qy, 0.0f)};
            return outside.Length() + std::min(std::max(qx, qy), 0.0f) - m_r;
        }
        case Kind::Polygon:
            return PolygonDistance(p, m_points);
        case Kind::Line:
            return SegmentDistance(p, m_a, m_b) - m_r;
        case Kind::Arc: {
            const PixelPoint d = p - m_a;
            float angle = std::atan2(d.y, d.x) - m_start;
            // Now the clockwise angle from the arc's start, in one positive turn. With the start
            // at 270 degrees, a point directly to the right has 0 - 270, which wraps to 90 and is
            // compared with the sweep.
            angle -= kTau * std::floor(angle / kTau);
            if (angle <= m_sweep) return std::abs(d.Length() - m_ring) - m_r;
            // Outside the sweep the nearest point of the centre line is one of its two ends, which
            // gives the round caps.
            const PixelPoint first = m_a + PixelPoint::FromAngle(m_start) * m_ring;
            const PixelPoint last = m_a + PixelPoint::FromAngle(m_start + m_sweep) * m_ring;
            return std::min((p - first).Length(), (p - last).Length()) - m_r;
        }
        case Kind::Union: {
            float d = std::numeric_limits<float>::max();
            for (const Shape& part : m_children) {
                // A part whose bounds lie farther away than the nearest part
                // so far cannot change the result.
                if (part.m_tight) {
                    const float gap = BoxGap(p, part.m_bounds);
                    // A part whose box contains p has gap 0 and must still be evaluated: it may
                    // hold p more deeply than the parts seen so far, whose minimum d can already
                    // be negative.
                    if (gap > 0.0f && gap >= d) continue;
                }
                d = std::min(d, part.Distance(p));
            }
            return d;
        }
        case Kind::Minus:
            // Negating the hole's distance turns it inside out. A point 4 inside the shape and 1
            // inside the hole gives max(-4, 1) = 1, so it is outside.
            return std::max(m_children[0].Distance(p), -m_children[1].Distance(p));
        case Kind::Intersect:
            return std::max(m_children[0].Distance(p), m_children[1].Distance(p));
        case Kind::Grow:
            return m_children[0].Distance(p) - m_r;
        case Kind::Outline:
            // Folds the distance around the middle of the band. With thickness 4, m_r is 2: a
            // depth of 1 gives |-1 + 2| - 2 = -1, in the band, and a depth of 5 gives 1, in the
            // hollow. Outside the shape the distance is unchanged.
            return std::abs(m_children[0].Distance(p) + m_r) - m_r;
        case Kind::Translate:
            // Moves the point back instead of moving the child.
            return m_children[0].Distance(p - m_a);
    }
    return std::numeric_limits<float>::max();
}

Shape::Bounds Shape::ComputeBounds() const {
    switch (m_kind) {
        case Kind::Disc:
            return {m_a.x - m_r, m_a.y - m_r, m_a.x + m_r, m_a.y + m_r};
        case Kind::Box:
            return {m_a.x - m_b.x, m_a.y - m_b.y, m_a.x + m_b.x, m_a.y + m_b.y};
        case Kind::Polygon: {
            Bounds b{m_points[0].x, m_points[0].y, m_points[0].x, m_points[0].y};
            for (const PixelPoint& q : m_points) {
                b = {std::min(b.minX, q.x), std::min(b.minY, q.y), std::max(b.maxX, q.x),
                     std::max(b.maxY, q.y)};
            }
            return b;
        }
        case Kind::Line:
            return {std::min(m_a.x, m_b.x) - m_r, std::min(m_a.y, m_b.y) - m_r,
                    std::max(m_a.x, m_b.x) + m_r, std::max(m_a.y, m_b.y) + m_r};
        case Kind::Arc: {
            // Uses the box of the complete ring whatever the sweep, which may be larger than
            // needed but never too small.
            const float r = m_ring + m_r;
            return {m_a.x - r, m_a.y - r, m_a.x + r, m_a.y + r};
        }
        case Kind::Union: {
            // An empty union gets an inverted box, and its distance is the largest float, so
            // filling it paints nothing.
            if (m_children.empty()) return {0.0f, 0.0f, -1.0f, -1.0f};
            Bounds b = m_children[0].m_bounds;
            for (const Shape& part : m_children) {
                const Bounds& o = part.m_bounds;
                b = {std::min(b.minX, o.minX), std::min(b.minY, o.minY), std::max(b.maxX, o.maxX),
                     std::max(b.maxY, o.maxY)};
            }
            return b;
        }
        case Kind::Minus:
        case Kind::Outline:
            // Both operations only take area away, so the first child's box still holds the
            // result.
            return m_children[0].m_bounds;
        case Kind::Intersect: {
            const Bounds& a = m_children[0].m_bounds;
            const Bounds& o = m_children[1].m_bounds;
            // Boxes that do not overlap produce a maximum below the minimum.
            return {std::max(a.minX, o.minX), std::max(a.minY, o.minY), std::min(a.maxX, o.maxX),
                    std::min(a.maxY, o.maxY)};
        }
        case Kind::Grow: {
            const Bounds& b = m_children[0].m_bounds;
            // Shrinking keeps the child's box, which still encloses the smaller shape.
            const float g = std::max(m_r, 0.0f);
            return {b.minX - g, b.minY - g, b.maxX + g, b.maxY + g};
        }
        case Kind::Translate: {
            const Bounds& b = m_children[0].m_bounds;
            return {b.minX + m_a.x, b.minY + m_a.y, b.maxX + m_a.x, b.maxY + m_a.y};
        }
    }
    return {};
}

}  // namespace engine
