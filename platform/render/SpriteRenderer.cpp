/*
 * Builds one textured quad per sprite: corners are laid out around the pivot in local units, taken
 * through the object's transform to world space, then to target pixels, and drawn from the shared
 * geometry buffer.
 */
#include "platform/render/SpriteRenderer.h"

#include "platform/core/Transform.h"
#include "platform/render/GeometryBuffer.h"
#include "platform/render/SpriteAtlasTexture.h"

namespace engine {

void SpriteRenderer::Draw(const WorldDrawContext& context) const {
    if (sprite.empty() || color.a <= 0) return;
    const SpriteFrame* frame = context.sprites.Find(sprite);
    if (!frame) return;
    // One non-zero component is enough to override both: a size of (2, 0) gives a quad without
    // height.
    const Vec2 worldSize = (size.x != 0 || size.y != 0) ? size : frame->WorldSize();
    // Corners relative to the pivot, clockwise on screen from the top-left;
    // a flip mirrors the quad about the pivot.
    const float left = -frame->pivot.x * worldSize.x, right = left + worldSize.x;
    // With a pivot of 0.25 and a height of 2, bottom is -0.5 and top is 1.5.
    const float bottom = -frame->pivot.y * worldSize.y, top = bottom + worldSize.y;
    const float sx = flipX ? -1.0f : 1.0f, sy = flipY ? -1.0f : 1.0f;
    const Affine2 m = transform().LocalToWorld();
    const Vec2 local[4] = {{left * sx, top * sy},
                           {right * sx, top * sy},
                           {right * sx, bottom * sy},
                           {left * sx, bottom * sy}};
    Vec2 corners[4];
    for (int i = 0; i < 4; ++i) corners[i] = context.ToPixels(m.Apply(local[i]));
    context.geometry.Clear();
    context.geometry.AddQuad(corners, frame->uvMin, frame->uvMax, color);
    context.geometry.Draw(context.device, frame->texture);
}

}  // namespace engine
