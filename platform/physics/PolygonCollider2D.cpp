/*
 * Turns the outline into collider geometry, or into an error text when its point count is out of
 * range.
 */
#include "platform/physics/PolygonCollider2D.h"

namespace engine {

std::string_view PolygonCollider2D::LocalGeometry(ColliderGeometry& out) const {
    out.kind = ColliderGeometry::Kind::Polygon;
    const int n = static_cast<int>(points.size());
    // Nine points give count 0, so nothing is copied.
    out.count = n < 3 || n > kMaxPoints ? 0 : n;
    for (int i = 0; i < out.count; ++i) out.points[i] = points[static_cast<size_t>(i)] + offset;
    if (n < 3) return "an outline needs at least 3 points";
    if (n > kMaxPoints) return "an outline may have at most 8 points";
    return {};
}

}  // namespace engine
