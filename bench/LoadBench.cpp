// The cost of loading a level into a running game, against building the
// same bodies in bare Box2D. Warm: the level's template is already loaded
// (a replay, the next attempt); cold: its file is read, checked and turned
// into a template first (the first play of a level). vs_bare is the game's
// time per load over bare Box2D's time to build (and tear down) a copy of
// the world the game ended up with, measured in the same run.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>
#include <memory>
#include <variant>
#include <vector>

#include "SilentAudio.h"
#include "app/GameAssets.h"
#include "app/GameBoot.h"
#include "data/UserEmpty.h"
#include "gameplay/GameManager.h"
#include "platform/engine/Engine.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/resources/Resources.h"

namespace {

using namespace kelvadi;
using Clock = std::chrono::steady_clock;

// A level with pins, mirrors and moving parts: one of the larger worlds.
constexpr int kLevel = 24;
// A level's bodies reach the physics world on its first fixed step, so a
// load is measured up to the end of the frame that takes it.
constexpr float kStep = 0.02f;

// Every body and fixture of a Box2D world, as plain definitions that can be
// built again in a world of its own.
class BareWorldCopy {
  public:
    explicit BareWorldCopy(const b2World& world) : m_gravity(world.GetGravity()) {
        for (const b2Body* b = world.GetBodyList(); b; b = b->GetNext()) {
            Body body;
            body.def.type = b->GetType();
            body.def.position = b->GetPosition();
            body.def.angle = b->GetAngle();
            body.def.linearVelocity = b->GetLinearVelocity();
            body.def.angularVelocity = b->GetAngularVelocity();
            body.def.bullet = b->IsBullet();
            body.def.fixedRotation = b->IsFixedRotation();
            body.def.gravityScale = b->GetGravityScale();
            body.def.enabled = b->IsEnabled();
            body.def.awake = b->IsAwake();
            for (const b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
                Fixture fixture;
                fixture.density = f->GetDensity();
                fixture.friction = f->GetFriction();
                fixture.restitution = f->GetRestitution();
                fixture.isSensor = f->IsSensor();
                fixture.filter = f->GetFilterData();
                const b2Shape* shape = f->GetShape();
                if (shape->GetType() == b2Shape::e_circle)
                    fixture.shape = *static_cast<const b2CircleShape*>(shape);
                else if (shape->GetType() == b2Shape::e_polygon)
                    fixture.shape = *static_cast<const b2PolygonShape*>(shape);
                else if (shape->GetType() == b2Shape::e_edge)
                    fixture.shape = *static_cast<const b2EdgeShape*>(shape);
                else
                    continue;  // the game makes no chains
                body.fixtures.push_back(fixture);
            }
            m_bodies.push_back(std::move(body));
        }
    }

    // Builds the copy, takes its first step and tears it down again, as a
    // level load does with the level before it.
    void BuildAndDestroy() const {
        auto world = std::make_unique<b2World>(m_gravity);
        for (const Body& body : m_bodies) {
            b2Body* b = world->CreateBody(&body.def);
            for (const Fixture& f : body.fixtures) {
                b2FixtureDef def;
                def.density = f.density;
                def.friction = f.friction;
                def.restitution = f.restitution;
                def.isSensor = f.isSensor;
                def.filter = f.filter;
                def.shape = std::visit([](const auto& s) -> const b2Shape* { return &s; }, f.shape);
                b->CreateFixture(&def);
            }
        }
        world->Step(kStep, 8, 3);
        benchmark::DoNotOptimize(world->GetBodyCount());
    }
    size_t bodyCount() const { return m_bodies.size(); }
    size_t fixtureCount() const {
        size_t n = 0;
        for (const Body& b : m_bodies) n += b.fixtures.size();
        return n;
    }

  private:
    struct Fixture {
        std::variant<b2CircleShape, b2PolygonShape, b2EdgeShape> shape;
        float density = 0, friction = 0, restitution = 0;
        bool isSensor = false;
        b2Filter filter;
    };
    struct Body {
        b2BodyDef def;
        std::vector<Fixture> fixtures;
    };
    b2Vec2 m_gravity;
    std::vector<Body> m_bodies;
};

std::unique_ptr<GameBoot> BootLevel(GameAssets& assets) {
    GameBootOptions boot;
    boot.audio = std::make_unique<SilentAudio>();
    boot.main.playLevel = kLevel;
    boot.screenSize = std::pair{540, 960};
    return std::make_unique<GameBoot>(assets, std::move(boot));
}

double Seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

// The time bare Box2D needs per build of `copy`, over about as many builds
// as the game made loads (and never fewer than a few hundred).
double BareSecondsPerBuild(const BareWorldCopy& copy, int64_t loads) {
    const int64_t builds = std::max<int64_t>(loads, 300);
    for (int i = 0; i < 20; ++i) copy.BuildAndDestroy();
    const auto start = Clock::now();
    for (int64_t i = 0; i < builds; ++i) copy.BuildAndDestroy();
    return Seconds(Clock::now() - start) / static_cast<double>(builds);
}

void LevelLoad(benchmark::State& state, bool cold) {
    GameAssets assets{KELVADI_ASSET_DIR};
    std::unique_ptr<GameBoot> game = BootLevel(assets);
    engine::Engine& engine = game->engine();
    for (int i = 0; i < 3; ++i) engine.RunFrame(1.0 / 60);
    GameManager* manager = GameManager::_instance.Get();
    UserEmpty::levelSelect = kLevel;
    auto load = [&] {
        manager->Load_Level_Select();
        engine.RunFrame(kStep);
    };
    for (int i = 0; i < 3; ++i) load();
    if (!manager->obj_Level) {
        state.SkipWithError("the level did not load");
        return;
    }
    const BareWorldCopy copy(engine.physics().simulation());

    int64_t loads = 0;
    Clock::duration spent{};
    for (auto _ : state) {
        const auto start = Clock::now();
        if (cold) assets.resources().ClearCache();
        load();
        spent += Clock::now() - start;
        ++loads;
    }
    const double perLoad = Seconds(spent) / static_cast<double>(std::max<int64_t>(loads, 1));
    state.counters["vs_bare"] = perLoad / BareSecondsPerBuild(copy, loads);
    state.counters["bodies"] = static_cast<double>(copy.bodyCount());
    state.counters["fixtures"] = static_cast<double>(copy.fixtureCount());
    // The game's world after the timed loads, which must not have grown.
    state.counters["fixtures_after"] =
        static_cast<double>(BareWorldCopy(engine.physics().simulation()).fixtureCount());
}

void BM_Level_LoadWarm(benchmark::State& state) {
    LevelLoad(state, false);
}
BENCHMARK(BM_Level_LoadWarm)->Unit(benchmark::kMicrosecond);

void BM_Level_LoadCold(benchmark::State& state) {
    LevelLoad(state, true);
}
BENCHMARK(BM_Level_LoadCold)->Unit(benchmark::kMicrosecond);

}  // namespace
