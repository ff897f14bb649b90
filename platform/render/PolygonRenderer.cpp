/*
 * Draws a filled polygon by taking its local points through the transform to pixels and letting
 * AddPolygon cut them into triangles in the shared geometry buffer.
 */
#include "platform/render/PolygonRenderer.h"

#include "platform/core/Transform.h"
#include "platform/render/GeometryBuffer.h"
#include "platform/render/SpriteAtlasTexture.h"

namespace engine {

void PolygonRenderer::Draw(const WorldDrawContext& context) const {
    if (points.size() < 3 || color.a <= 0) return;
    TextureId texture = 0;
    Vec2 uvMin, uvMax;
    if (!context.FindTexture(sprite, texture, uvMin, uvMax)) return;
    const Affine2 toWorld = transform().LocalToWorld();
    std::vector<Vec2> outline(points.size());
    // A mirroring transform can reverse the winding here, which AddPolygon accepts.
    for (size_t i = 0; i < points.size(); ++i)
        outline[i] = context.ToPixels(toWorld.Apply(points[i]));
    context.geometry.Clear();
    context.geometry.AddPolygon(outline, (uvMin + uvMax) * 0.5f, color);
    context.geometry.Draw(context.device, texture);
}

}  // namespace engine
