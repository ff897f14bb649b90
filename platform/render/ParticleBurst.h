#pragma once
// A burst of particles for game effects (a star collected, a ball popping):
// Play() throws `count` particles out of the object's world position in
// random directions at random speeds in [minSpeed, maxSpeed]; each flies for
// `lifetime` seconds of scaled time, pulled down by `gravity`, going from the
// start size and colour to the end ones. Directions and speeds come from the
// engine's Random, so a seeded run repeats exactly. Particles live in world
// space: moving the object afterwards does not drag them along.
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/WorldRenderer.h"

namespace engine {

class ParticleBurst final : public WorldRenderer {
    KV_COMPONENT(ParticleBurst)

  public:
    int count = 12;
    float minSpeed = 1;  // world units per second
    float maxSpeed = 3;
    float lifetime = 0.6f;   // seconds
    float startSize = 0.2f;  // world units, edge of the square
    float endSize = 0;
    Color startColor = Color::White();
    Color endColor = Color::White().WithAlpha(0);
    float gravity = 0;   // world units per second squared, downwards
    std::string sprite;  // empty: flat squares
    int sortingOrder = 0;
    bool playOnEnable = true;

    template <typename V>
    void Reflect(V& v) {
        v("count", count);
        v("minSpeed", minSpeed);
        v("maxSpeed", maxSpeed);
        v("lifetime", lifetime);
        v("startSize", startSize);
        v("endSize", endSize);
        v("startColor", startColor);
        v("endColor", endColor);
        v("gravity", gravity);
        v("sprite", sprite);
        v("sortingOrder", sortingOrder);
        v("playOnEnable", playOnEnable);
    }

    // Emits a new burst; particles of an earlier one keep flying.
    void Play();
    // Removes every particle at once.
    void Clear() { m_particles.clear(); }
    // True while any particle of any burst is still alive.
    bool isAlive() const { return !m_particles.empty(); }
    int particleCount() const { return static_cast<int>(m_particles.size()); }
    // World position of a live particle (oldest burst first); the origin for
    // an index outside [0, particleCount()).
    Vec2 GetParticlePosition(int index) const;

    void OnEnable() override;
    void OnDisable() override { Clear(); }
    void Update() override;

    int DrawOrder() const override { return sortingOrder; }
    void Draw(const WorldDrawContext& context) const override;

  private:
    struct Particle {
        Vec2 position;
        Vec2 velocity;
        float age = 0;
    };
    std::vector<Particle> m_particles;
};

}  // namespace engine
