#pragma once
// Draws a named sprite of the picture atlas at its object's transform:
// a quad of the sprite's world size (its pixels over the atlas frame's
// pixelsPerUnit, or `size` when set) placed by the frame's pivot, turned and
// scaled with the object, tinted by `color`.
#include <string>

#include "platform/core/Math.h"
#include "platform/render/WorldRenderer.h"

namespace engine {

class SpriteRenderer final : public WorldRenderer {
    KV_COMPONENT(SpriteRenderer)

  public:
    std::string sprite;  // a name of the atlas, e.g. "ball"; empty draws nothing
    Color color = Color::White();
    int sortingOrder = 0;  // higher draws later (on top)
    bool flipX = false;
    bool flipY = false;
    // Size in world units at scale 1; zero means the sprite's own size.
    Vec2 size;

    template <typename V>
    void Reflect(V& v) {
        v("sprite", sprite);
        v("color", color);
        v("sortingOrder", sortingOrder);
        v("flipX", flipX);
        v("flipY", flipY);
        v("size", size);
    }

    int DrawOrder() const override { return sortingOrder; }
    void Draw(const WorldDrawContext& context) const override;
};

}  // namespace engine
