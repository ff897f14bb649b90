#pragma once
// A convex outline of 3 to 8 `points` in the object's local space (moved
// by `offset`), in either winding. An outline that is not convex collides
// as its convex hull (with a warning); fewer than 3 or more than 8 points
// give no shape (an error). Split concave pieces into several colliders.
#include <vector>

#include "platform/physics/Collider2D.h"

namespace engine {

class PolygonCollider2D final : public Collider2D {
    KV_COMPONENT(PolygonCollider2D)

  public:
    static constexpr int kMaxPoints = ColliderGeometry::kMaxPoints;

    std::vector<Vec2> points;

    template <typename V>
    void Reflect(V& v) {
        ReflectCollider(v);
        v("points", points);
    }

  protected:
    std::string_view LocalGeometry(ColliderGeometry& out) const override;
};

}  // namespace engine
