#pragma once
// A rectangle of `size` centred on `offset`, turned and scaled with its
// object. `edgeRadius` rounds it: the shape grows by that much on every
// side (ray casts see the unrounded rectangle).
#include "platform/physics/Collider2D.h"

namespace engine {

class BoxCollider2D final : public Collider2D {
    KV_COMPONENT(BoxCollider2D)

  public:
    Vec2 size = {1, 1};
    float edgeRadius = 0;

    template <typename V>
    void Reflect(V& v) {
        ReflectCollider(v);
        v("size", size);
        v("edgeRadius", edgeRadius);
    }

  protected:
    std::string_view LocalGeometry(ColliderGeometry& out) const override;
};

}  // namespace engine
