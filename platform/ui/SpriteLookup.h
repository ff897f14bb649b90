#pragma once
// How the UI finds a picture by name: a texture of the render device, the
// part of it the sprite covers, its size and its 9-slice borders. The
// picture atlas sits behind this, so the UI never depends on how pictures
// are made or packed.
#include <string_view>

#include "platform/core/Math.h"
#include "platform/render/RenderDevice.h"

namespace engine {

struct UiSprite {
    TextureId texture = 0;
    Vec2 uvTopLeft{0, 0};
    Vec2 uvBottomRight{1, 1};
    Vec2 size;  // pixels of the picture
    // 9-slice borders in pixels of the picture; all zero: no slicing.
    float borderLeft = 0, borderRight = 0, borderTop = 0, borderBottom = 0;
    // Canvas units per picture pixel: how large the borders (and the
    // picture's natural size) are on the canvas.
    float unitsPerPixel = 1;

    bool HasBorders() const {
        return borderLeft > 0 || borderRight > 0 || borderTop > 0 || borderBottom > 0;
    }
    float Aspect() const { return size.y > 0 ? size.x / size.y : 1.0f; }
};

class SpriteLookup {
  public:
    virtual ~SpriteLookup() = default;
    // nullptr when there is no picture of that name.
    virtual const UiSprite* FindSprite(std::string_view name) const = 0;
};

}  // namespace engine
