/*
 * Records where the object has been and draws it as a strip that changes width and colour with
 * age. LateUpdate drops expired points and appends new ones at the back, so m_points stays sorted
 * by birth, which both the expiry and the drawing order rely on.
 */
#include "platform/render/TrailRenderer.h"

#include "platform/core/ObjectWorld.h"
#include "platform/core/Transform.h"
#include "platform/render/GeometryBuffer.h"
#include "platform/render/SpriteAtlasTexture.h"

namespace engine {

// An index out of range gives a zero vector.
Vec3 TrailRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) return {};
    return m_points[static_cast<size_t>(index)].position;
}

void TrailRenderer::OnEnable() {
    // An object turned on again (from a pool, say) starts a new trail
    // instead of drawing a streak from where it was last seen.
    m_points.clear();
}

// Expired points form a prefix. With `time` 1 and now 5, births 3.5 and 4 go and 4.5 stays.
void TrailRenderer::DropExpired(double now) {
    size_t keep = 0;
    while (keep < m_points.size() && now - m_points[keep].birth >= time) ++keep;
    m_points.erase(m_points.begin(), m_points.begin() + static_cast<std::ptrdiff_t>(keep));
}

void TrailRenderer::LateUpdate() {
    const double now = world().time().time;
    DropExpired(now);
    if (!emitting) return;
    const Vec2 here = transform().position().XY();
    // The small floor keeps an object at rest from adding a point every frame when
    // minVertexDistance is 0.
    if (m_points.empty() ||
        Vec2::Distance(m_points.back().position, here) >= std::max(minVertexDistance, 1e-5f))
        m_points.push_back({here, now});
}

void TrailRenderer::Draw(const WorldDrawContext& context) const {
    // The test on `time` also protects the division by it below.
    if (m_points.empty() || !(time > 0)) return;
    TextureId texture = 0;
    Vec2 uvMin, uvMax;
    if (!context.FindTexture(sprite, texture, uvMin, uvMax)) return;
    const double now = world().time().time;
    std::vector<StripPoint> points;
    points.reserve(m_points.size() + 1);
    // The newest end first, so that u = 0 is at the object.
    const auto add = [&](Vec2 world, double age) {
        const float t = Mathf::Clamp01(static_cast<float>(age / time));
        points.push_back({context.ToPixels(world),
                          Mathf::LerpUnclamped(startWidth, endWidth, t) * context.pixelsPerUnit,
                          Color::Lerp(startColor, endColor, t)});
    };
    // Joins the strip to the object even when it has not yet moved far enough to record a point.
    if (emitting) add(transform().position().XY(), 0);
    for (size_t i = m_points.size(); i-- > 0;) {
        const double age = now - m_points[i].birth;
        // Draw cannot remove points, so it skips those whose age has reached `time` since the last
        // LateUpdate.
        if (age < time) add(m_points[i].position, age);
    }
    context.geometry.Clear();
    context.geometry.AddStrip(points, uvMin, uvMax);
    context.geometry.Draw(context.device, texture);
}

}  // namespace engine
