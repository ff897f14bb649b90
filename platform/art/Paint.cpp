/*
 * Turns a point in pixel space into a colour. The factories boil each fill down to an origin, an
 * axis and a few lengths, so evaluating a point needs little more than a dot product or a length.
 * Gradients convert the point to an offset and look it up in a stop list sorted and checked for
 * emptiness at construction, while stripes mix two colours and use no stops.
 */
#include "platform/art/Paint.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace engine {

namespace {

std::vector<ColorStop> Checked(std::vector<ColorStop> stops) {
    if (stops.empty()) throw std::invalid_argument("a gradient needs at least one colour stop");
    // Stops sharing an offset keep the caller's order, which gives hard edges: with red then blue
    // at 0.5, offset 0.5 is red and anything just above starts from blue.
    std::stable_sort(stops.begin(), stops.end(),
                     [](const ColorStop& a, const ColorStop& b) { return a.offset < b.offset; });
    return stops;
}

}  // namespace

Paint::Paint(const Color& color) : m_color(color) {}

Paint Paint::Linear(PixelPoint from, PixelPoint to, std::vector<ColorStop> stops) {
    Paint paint;
    paint.m_kind = Kind::Linear;
    paint.m_origin = from;
    const PixelPoint d = to - from;
    // Scaling by 1 / length^2 makes the later dot product the offset itself: from (0, 0) to (10,
    // 0) the axis is (0.1, 0), so x = 2.5 gives 0.25.
    const float lengthSquared = PixelPoint::Dot(d, d);
    // A zero-length axis has every point at offset 0.
    paint.m_axis = lengthSquared > 0.0f ? d * (1.0f / lengthSquared) : PixelPoint{};
    paint.m_stops = Checked(std::move(stops));
    return paint;
}

Paint Paint::Linear(PixelPoint from, PixelPoint to, const Color& atFrom, const Color& atTo) {
    return Linear(from, to, {{0.0f, atFrom}, {1.0f, atTo}});
}

Paint Paint::Radial(PixelPoint centre, float radius, std::vector<ColorStop> stops) {
    Paint paint;
    paint.m_kind = Kind::Radial;
    paint.m_origin = centre;
    paint.m_radius = std::max(radius, 1e-6f);
    paint.m_stops = Checked(std::move(stops));
    return paint;
}

Paint Paint::Radial(PixelPoint centre, float radius, const Color& inner, const Color& outer) {
    return Radial(centre, radius, {{0.0f, inner}, {1.0f, outer}});
}

Paint Paint::Stripes(float angleRadians, float period, float width, const Color& ground,
                     const Color& stripe) {
    // The negated test refuses NaN as well; At divides by the period.
    if (!(period > 0.0f)) throw std::invalid_argument("stripes need a positive period");
    Paint paint;
    paint.m_kind = Kind::Stripes;
    const PixelPoint along = PixelPoint::FromAngle(angleRadians);
    paint.m_axis = {-along.y, along.x};
    paint.m_period = period;
    paint.m_width = width;
    paint.m_color = ground;
    paint.m_stripe = stripe;
    return paint;
}

Color Paint::AtOffset(float t) const {
    if (t <= m_stops.front().offset) return m_stops.front().color;
    for (size_t i = 1; i < m_stops.size(); ++i) {
        const ColorStop& b = m_stops[i];
        if (t <= b.offset) {
            const ColorStop& a = m_stops[i - 1];
            const float span = b.offset - a.offset;
            return span > 0.0f ? Color::Lerp(a.color, b.color, (t - a.offset) / span) : b.color;
        }
    }
    return m_stops.back().color;
}

Color Paint::At(PixelPoint p) const {
    switch (m_kind) {
        case Kind::Solid:
            return m_color;
        case Kind::Linear:
            return AtOffset(PixelPoint::Dot(p - m_origin, m_axis));
        case Kind::Radial:
            return AtOffset((p - m_origin).Length() / m_radius);
        case Kind::Stripes: {
            // Distance from the nearest stripe's centre line, then a one pixel
            // ramp at its edges.
            const float u = PixelPoint::Dot(p, m_axis);
            // Using floor keeps the phase non-negative left of the origin: u = -3 with period 10
            // gives 7, so the nearest centre line is 3 away. A stripe 6 wide has its edge there
            // and gets cover 0.5.
            const float phase = u - m_period * std::floor(u / m_period);
            const float fromCentre = std::min(phase, m_period - phase);
            const float cover = std::clamp(m_width * 0.5f - fromCentre + 0.5f, 0.0f, 1.0f);
            return Color::Lerp(m_color, m_stripe, cover);
        }
    }
    return m_color;
}

}  // namespace engine
