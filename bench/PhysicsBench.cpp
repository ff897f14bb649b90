// One physics step of a 60-body world, through the engine's physics layer
// and built directly in Box2D, to keep the layer's overhead in view.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cassert>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Transform.h"
#include "platform/engine/Engine.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"

namespace {

using namespace engine;

// The world both benchmarks build: a closed box of static walls with a few
// static obstacles, dynamic crates and discs, turning kinematic bars and the
// fast bullet ball. Everything is fully bouncy, so it keeps moving.
struct BodySpec {
    RigidbodyType2D type;
    Vec2 position;
    float angle;  // degrees
    bool circle;
    Vec2 size;  // box size, or (radius, radius)
    Vec2 velocity;
    float angularVelocity;  // degrees per second
    bool bullet;
};

std::vector<BodySpec> MakeWorld() {
    std::vector<BodySpec> specs;
    const float h = 10;
    for (float x = -h + 2; x < h; x += 4) {  // floor and ceiling: 5 pieces each
        specs.push_back({RigidbodyType2D::Static, {x, -h - 0.5f}, 0, false, {4, 1}, {}, 0, false});
        specs.push_back({RigidbodyType2D::Static, {x, h + 0.5f}, 0, false, {4, 1}, {}, 0, false});
    }
    for (float y = -h + 1; y <= h + 1; y += 4) {  // sides, corners included: 6 pieces each
        specs.push_back({RigidbodyType2D::Static, {-h - 0.5f, y}, 0, false, {1, 4}, {}, 0, false});
        specs.push_back({RigidbodyType2D::Static, {h + 0.5f, y}, 0, false, {1, 4}, {}, 0, false});
    }
    for (int i = 0; i < 9; ++i)  // obstacles
        specs.push_back({RigidbodyType2D::Static,
                         {-8 + 2 * static_cast<float>(i), 7},
                         15.0f * static_cast<float>(i),
                         false,
                         {0.6f, 0.6f},
                         {},
                         0,
                         false});
    uint32_t seed = 12345;
    auto next = [&] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    for (int i = 0; i < 20; ++i) {  // crates and discs
        const Vec2 p{-7 + 3.5f * static_cast<float>(i % 5), -6 + 3 * static_cast<float>(i / 5)};
        const Vec2 v{(next() - 0.5f) * 20, (next() - 0.5f) * 20};
        const bool circle = i % 2 == 1;
        specs.push_back({RigidbodyType2D::Dynamic, p, 0, circle,
                         circle ? Vec2{0.4f, 0.4f} : Vec2{0.8f, 0.8f}, v, 0, false});
    }
    for (int i = 0; i < 8; ++i)  // turning bars
        specs.push_back({RigidbodyType2D::Kinematic,
                         {-7 + 2 * static_cast<float>(i), 3},
                         0,
                         false,
                         {1.6f, 0.2f},
                         {},
                         i % 2 ? 90.0f : -120.0f,
                         false});
    specs.push_back(
        {RigidbodyType2D::Dynamic, {0.3f, 0.1f}, 0, true, {0.25f, 0.25f}, {80, 60}, 0, true});
    return specs;
}

constexpr float kStep = Time::fixedDeltaTime;
// Bodies slow down and settle over a long run, which would make later steps
// cheaper: each world is rebuilt (untimed) after this many timed steps, so
// both benchmarks time the same stretch of the same simulation.
constexpr int kWarmUpSteps = 50;
constexpr int kTimedSteps = 250;

std::unique_ptr<Engine> BuildLayerWorld() {
    auto engine = std::make_unique<Engine>();
    PhysicsWorld& physics = engine->physics();
    physics.SetGravity({0, 0});
    for (const BodySpec& s : MakeWorld()) {
        GameObject& o = engine->CreateGameObject("body");
        o.transform().SetPosition({s.position.x, s.position.y, 0});
        o.transform().SetRotation(s.angle);
        if (s.type != RigidbodyType2D::Static) {
            auto& rb = o.AddComponent<Rigidbody2D>();
            rb.bodyType = s.type;
            rb.isBullet = s.bullet;
            rb.mass = 0;  // by area, as the bare world's density 1
            rb.linearDrag = 0;
            rb.angularDrag = 0;
            rb.SetVelocity(s.velocity);
            rb.SetAngularVelocity(s.angularVelocity);
        }
        Collider2D* c = nullptr;
        if (s.circle) {
            auto& circle = o.AddComponent<CircleCollider2D>();
            circle.radius = s.size.x;
            c = &circle;
        } else {
            auto& box = o.AddComponent<BoxCollider2D>();
            box.size = s.size;
            c = &box;
        }
        c->bounciness = 1;
        c->friction = 0;
    }
    for (int i = 0; i < kWarmUpSteps; ++i) {
        physics.Step(kStep);
        physics.DispatchContacts();
    }
    return engine;
}

void BM_PhysicsStep_Layer(benchmark::State& state) {
    std::unique_ptr<Engine> engine = BuildLayerWorld();
    int steps = 0;
    for (auto _ : state) {
        if (++steps > kTimedSteps) {
            state.PauseTiming();
            engine = BuildLayerWorld();
            steps = 1;
            state.ResumeTiming();
        }
        PhysicsWorld& physics = engine->physics();
        physics.Step(kStep);
        physics.DispatchContacts();
    }
}
BENCHMARK(BM_PhysicsStep_Layer);

// Records begin-contacts the way the layer must, for a fair comparison.
class CountingListener final : public b2ContactListener {
  public:
    std::vector<b2Contact*> begun;
    void BeginContact(b2Contact* contact) override { begun.push_back(contact); }
};

struct BareWorld {
    b2World world{b2Vec2(0, 0)};
    CountingListener listener;
};

std::unique_ptr<BareWorld> BuildBareWorld() {
    auto bare = std::make_unique<BareWorld>();
    b2World& world = bare->world;
    world.SetContactListener(&bare->listener);
    for (const BodySpec& s : MakeWorld()) {
        b2BodyDef def;
        def.type = s.type == RigidbodyType2D::Dynamic     ? b2_dynamicBody
                   : s.type == RigidbodyType2D::Kinematic ? b2_kinematicBody
                                                          : b2_staticBody;
        def.position = {s.position.x, s.position.y};
        def.angle = s.angle * Mathf::Deg2Rad;
        def.linearVelocity = {s.velocity.x, s.velocity.y};
        def.angularVelocity = s.angularVelocity * Mathf::Deg2Rad;
        def.bullet = s.bullet;
        b2Body* body = world.CreateBody(&def);
        b2CircleShape circle;
        b2PolygonShape box;
        b2FixtureDef fd;
        if (s.circle) {
            circle.m_radius = s.size.x;
            fd.shape = &circle;
        } else {
            box.SetAsBox(s.size.x / 2, s.size.y / 2);
            fd.shape = &box;
        }
        fd.density = 1;
        fd.restitution = 1;
        fd.friction = 0;
        body->CreateFixture(&fd);
    }
    for (int i = 0; i < kWarmUpSteps; ++i) {
        world.Step(kStep, 8, 3);
        bare->listener.begun.clear();
    }
    return bare;
}

void BM_PhysicsStep_Bare(benchmark::State& state) {
    std::unique_ptr<BareWorld> bare = BuildBareWorld();
    int steps = 0;
    for (auto _ : state) {
        if (++steps > kTimedSteps) {
            state.PauseTiming();
            bare = BuildBareWorld();
            steps = 1;
            state.ResumeTiming();
        }
        bare->world.Step(kStep, 8, 3);
        benchmark::DoNotOptimize(bare->listener.begun.data());
        bare->listener.begun.clear();
    }
}
BENCHMARK(BM_PhysicsStep_Bare);

}  // namespace
