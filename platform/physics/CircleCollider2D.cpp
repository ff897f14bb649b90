/*
 * Describes a circle in local space for Collider2D to scale; a NaN radius is refused too.
 */
#include "platform/physics/CircleCollider2D.h"

namespace engine {

std::string_view CircleCollider2D::LocalGeometry(ColliderGeometry& out) const {
    out.kind = ColliderGeometry::Kind::Circle;
    out.center = offset;
    out.radius = radius;
    if (!(radius > 0)) return "radius must be above 0";
    return {};
}

}  // namespace engine
