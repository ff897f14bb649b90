/*
 * Simulates and draws short-lived particles kept in one list. Play() appends to the list, Update()
 * ages, moves and removes its entries, and Draw() only reads them, turning the visible ones into
 * quads of a single draw call. Enabling the component may start a burst.
 */
#include "platform/render/ParticleBurst.h"

#include <algorithm>
#include <cmath>

#include "platform/core/ObjectWorld.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/render/GeometryBuffer.h"
#include "platform/render/SpriteAtlasTexture.h"

namespace engine {

void ParticleBurst::OnEnable() {
    if (playOnEnable) Play();
}

void ParticleBurst::Play() {
    // The negated comparison also refuses a NaN lifetime, which lifetime <= 0 would let through.
    if (count <= 0 || !(lifetime > 0)) return;
    const Vec2 origin = transform().position().XY();
    // Bounds given the wrong way round still work: 3 and 1 draw speeds between 1 and 3.
    const float lo = std::min(minSpeed, maxSpeed), hi = std::max(minSpeed, maxSpeed);
    for (int i = 0; i < count; ++i) {
        // Two draws per particle, always in this order, so that a seeded run
        // repeats.
        const float angle = Random::Range(0.0f, 360.0f) * Mathf::Deg2Rad;
        const float speed = Random::Range(lo, hi);
        m_particles.push_back({origin, Vec2{std::cos(angle), std::sin(angle)} * speed, 0});
    }
}

Vec2 ParticleBurst::GetParticlePosition(int index) const {
    if (index < 0 || index >= particleCount()) return {};
    return m_particles[static_cast<size_t>(index)].position;
}

void ParticleBurst::Update() {
    const float dt = world().time().deltaTime;
    for (Particle& p : m_particles) {
        p.age += dt;
        // Velocity changes before position, so this step already uses the new speed: from rest,
        // gravity 10 and dt 0.1 move a particle down by 0.1.
        p.velocity.y -= gravity * dt;
        p.position += p.velocity * dt;
    }
    // The survivors keep their order, which GetParticlePosition needs for oldest first, but their
    // indices shift down.
    std::erase_if(m_particles, [&](const Particle& p) { return p.age >= lifetime; });
}

void ParticleBurst::Draw(const WorldDrawContext& context) const {
    if (m_particles.empty()) return;
    TextureId texture = 0;
    Vec2 uvMin, uvMax;
    if (!context.FindTexture(sprite, texture, uvMin, uvMax)) return;
    context.geometry.Clear();
    for (const Particle& p : m_particles) {
        const float t = Mathf::Clamp01(p.age / lifetime);
        const Color c = Color::Lerp(startColor, endColor, t);
        const float half =
            Mathf::LerpUnclamped(startSize, endSize, t) * 0.5f * context.pixelsPerUnit;
        if (c.a <= 0 || half <= 0) continue;
        const Vec2 centre = context.ToPixels(p.position);
        const Vec2 corners[4] = {centre + Vec2{-half, -half}, centre + Vec2{half, -half},
                                 centre + Vec2{half, half}, centre + Vec2{-half, half}};
        context.geometry.AddQuad(corners, uvMin, uvMax, c);
    }
    context.geometry.Draw(context.device, texture);
}

}  // namespace engine
