/*
 * Holds a line's points and draws them as one strip. Draw() takes the points to world space,
 * measures the line there, gives each point a width and colour by its share of the length, and
 * passes them on in pixels for AddStrip to join.
 */
#include "platform/render/LineRenderer.h"

#include <algorithm>

#include "platform/core/Transform.h"
#include "platform/render/GeometryBuffer.h"
#include "platform/render/SpriteAtlasTexture.h"

namespace engine {

void LineRenderer::SetPositionCount(int count) {
    positions.resize(static_cast<size_t>(std::max(0, count)));
}

void LineRenderer::SetPosition(int index, Vec3 position) {
    if (index >= 0 && index < positionCount()) positions[static_cast<size_t>(index)] = position;
}

Vec3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) return {};
    return positions[static_cast<size_t>(index)];
}

void LineRenderer::Draw(const WorldDrawContext& context) const {
    if (positions.size() < 2) return;
    TextureId texture = 0;
    Vec2 uvMin, uvMax;
    // Leaving here keeps the shared geometry buffer untouched.
    if (!context.FindTexture(sprite, texture, uvMin, uvMax)) return;
    const Affine2 toWorld = useWorldSpace ? Affine2{} : transform().LocalToWorld();

    // Width and colour follow the length along the line, in world units.
    std::vector<Vec2> world(positions.size());
    for (size_t i = 0; i < positions.size(); ++i) world[i] = toWorld.Apply(positions[i].XY());
    float total = 0;
    for (size_t i = 1; i < world.size(); ++i) total += Vec2::Distance(world[i - 1], world[i]);

    std::vector<StripPoint> points(world.size());
    float along = 0;
    for (size_t i = 0; i < world.size(); ++i) {
        if (i > 0) along += Vec2::Distance(world[i - 1], world[i]);
        // Segments of length 1 and 3 put the middle point at t = 0.25. When all points coincide
        // the index decides instead, and its divisor is at least 1 because shorter lists have
        // returned already.
        const float t = total > 0 ? along / total
                                  : static_cast<float>(i) / static_cast<float>(world.size() - 1);
        points[i].position = context.ToPixels(world[i]);
        points[i].width = Mathf::LerpUnclamped(startWidth, endWidth, t) * context.pixelsPerUnit;
        points[i].color = Color::Lerp(startColor, endColor, t);
    }
    // The buffer comes with the context and may still hold another renderer's triangles.
    context.geometry.Clear();
    context.geometry.AddStrip(points, uvMin, uvMax);
    context.geometry.Draw(context.device, texture);
}

}  // namespace engine
