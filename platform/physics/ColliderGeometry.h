#pragma once
// The shape of a collider in its object's local space (before scale), as
// each collider type describes it to the physics world. Our own types only.
#include "platform/core/Math.h"

namespace engine {

struct ColliderGeometry {
    static constexpr int kMaxPoints = 8;
    enum class Kind { Circle, Polygon };

    Kind kind = Kind::Circle;
    Vec2 center;       // circle
    float radius = 0;  // circle
    int count = 0;     // polygon
    Vec2 points[kMaxPoints];
    float edgeRadius = 0;  // polygon: rounds the corners outward

    // Exact comparison: a changed field must rebuild the shape.
    bool SameAs(const ColliderGeometry& o) const {
        if (kind != o.kind) return false;
        if (kind == Kind::Circle) {
            return center.x == o.center.x && center.y == o.center.y && radius == o.radius;
        }
        if (count != o.count || edgeRadius != o.edgeRadius) return false;
        for (int i = 0; i < count; ++i)
            if (points[i].x != o.points[i].x || points[i].y != o.points[i].y) return false;
        return true;
    }
};

}  // namespace engine
