#pragma once
// A circle of `radius` around `offset`. Under a non-uniform scale it stays
// a circle, sized by the larger of the two scales.
#include "platform/physics/Collider2D.h"

namespace engine {

class CircleCollider2D final : public Collider2D {
    KV_COMPONENT(CircleCollider2D)

  public:
    float radius = 0.5f;

    template <typename V>
    void Reflect(V& v) {
        ReflectCollider(v);
        v("radius", radius);
    }

  protected:
    std::string_view LocalGeometry(ColliderGeometry& out) const override;
};

}  // namespace engine
