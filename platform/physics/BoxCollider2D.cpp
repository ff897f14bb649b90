/*
 * Turns a box's size and offset into four corners, from which Collider2D builds the polygon.
 */
#include "platform/physics/BoxCollider2D.h"

namespace engine {

std::string_view BoxCollider2D::LocalGeometry(ColliderGeometry& out) const {
    const Vec2 h = size * 0.5f;
    out.kind = ColliderGeometry::Kind::Polygon;
    out.count = 4;
    out.points[0] = offset + Vec2{-h.x, -h.y};
    out.points[1] = offset + Vec2{h.x, -h.y};
    out.points[2] = offset + Vec2{h.x, h.y};
    out.points[3] = offset + Vec2{-h.x, h.y};
    out.edgeRadius = edgeRadius;
    // Checked after `out` is filled, because RefreshShape compares the geometry even when the
    // fields are refused; the negated test also catches NaN.
    if (!(size.x > 0) || !(size.y > 0)) return "both sides of size must be above 0";
    if (!(edgeRadius >= 0)) return "edgeRadius must not be negative";
    return {};
}

}  // namespace engine
