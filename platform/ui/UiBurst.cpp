/*
 * Derives a whole burst of particles from a single clock: nothing is stored per particle, and Draw
 * works out angle, distance, size and fade from the age and the particle's index. Play resets the
 * clock, Update advances it and ends the burst at lifetime, and Draw puts the particles into one
 * mesh with one texture.
 */
#include "platform/ui/UiBurst.h"

#include <cmath>
#include <numbers>

#include "platform/core/ObjectWorld.h"
#include "platform/ui/UiDrawContext.h"
#include "platform/ui/UiNode.h"

namespace engine {

namespace {
// A fixed unevenness per particle, in [0, 1): the burst looks thrown, not
// drawn with a compass.
float Jitter(int index, int salt) {
    const float x = std::sin(static_cast<float>(index * 12 + salt) * 12.9898f) * 43758.547f;
    return x - std::floor(x);
}
}  // namespace

void UiBurst::OnEnable() {
    if (playOnEnable) Play();
}

void UiBurst::OnDisable() {
    m_burst.playing = false;
}

void UiBurst::Play() {
    // Refuses to start with a count or lifetime of zero or less, since Draw divides by both.
    m_burst.playing = count > 0 && lifetime > 0;
    m_burst.age = 0;
}

void UiBurst::Update() {
    if (!m_burst.playing) return;
    m_burst.age += world().time().deltaTime;
    if (m_burst.age >= lifetime) m_burst.playing = false;
}

void UiBurst::Draw(UiDrawContext& context, const UiNode& node) {
    if (!m_burst.playing) return;
    const Color base = VertexColor(node);
    if (base.a <= 0) return;
    const UiSprite* s = sprite.empty() ? nullptr : context.FindSprite(sprite, gameObject());
    const TextureId texture = s ? s->texture : 0;
    const Vec2 uv0 = s ? s->uvTopLeft : Vec2{0, 0};
    const Vec2 uv1 = s ? s->uvBottomRight : Vec2{1, 1};

    const float t = Mathf::Clamp01(m_burst.age / lifetime);
    // Out fast, then drifting: the distance eases out (cubic).
    const float travel = speed * lifetime * (1 - (1 - t) * (1 - t) * (1 - t)) / 3;
    // At t = 0.5 a particle has covered 87.5% of its way but still has 75% of its alpha, so most
    // of the fading happens while it drifts.
    const float fade = 1 - t * t;
    context.BeginMesh(node.toCanvas);
    for (int i = 0; i < count; ++i) {
        // Jitter moves a particle by at most 0.6 of its slot, so neighbours never swap places:
        // with 14 particles a slot is about 25.7 degrees and the shift stays below 15.5.
        const float angle = 2 * std::numbers::pi_v<float> *
                            (static_cast<float>(i) + Jitter(i, 1) * 0.6f) /
                            static_cast<float>(count);
        const float reach = travel * (0.6f + 0.7f * Jitter(i, 2));
        const Vec2 centre{std::cos(angle) * reach, std::sin(angle) * reach};
        const float size =
            Mathf::LerpUnclamped(startSize, endSize, t) * (0.6f + 0.6f * Jitter(i, 3));
        if (size <= 0) continue;
        const float half = size * 0.5f;
        context.AddQuad(UiRect{centre.x - half, centre.y - half, size, size}, uv0, uv1,
                        base.WithAlpha(base.a * fade));
    }
    context.FlushMesh(texture);
}

}  // namespace engine
