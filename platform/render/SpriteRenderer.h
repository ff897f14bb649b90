#pragma once
// Draws a named sprite of the picture atlas at its object's transform.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace engine {

class SpriteRenderer final : public Component {
    KV_COMPONENT(SpriteRenderer)

public:
    std::string sprite;       // a name of the atlas, e.g. "ball"; empty draws nothing
    Color color = Color::White();
    int sortingOrder = 0;     // higher draws later (on top)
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
};

}  // namespace engine
