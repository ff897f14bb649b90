// The cost of loading a level into a running game, against building the
// same bodies in bare Box2D. Warm: the level's template is already loaded
// (a replay, the next attempt); cold: its file is read, checked and turned
// into a template first (the first play of a level). vs_bare is the game's
// time per load over bare Box2D's time to build, step once and tear down the
// same bodies in one world kept for the run, as the game keeps its own world
// from level to level; measured in the same run, in rounds between the loads.
//
// Both sides are timed in CPU time of this thread: on a shared machine the
// wall clock also counts the time other processes hold the core. A fresh
// b2World per build would make the baseline mostly the kernel's page faults
// for the world's own 100 KB, which the game does not pay per load either.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>
#include <time.h>

#include <algorithm>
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

// A level with pins, mirrors and moving parts: one of the larger worlds.
constexpr int kLevel = 24;
// A level's bodies reach the physics world on its first fixed step, so a
// load is measured up to the end of the frame that takes it.
constexpr float kStep = 0.02f;

// Every body and fixture of a Box2D world, as plain definitions that can be
// built again in a world of its own.
class BareWorldCopy {
  public:
    explicit BareWorldCopy(const b2World& world) {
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

    // Builds the copy in `world`, takes its first step and tears the bodies
    // down again, as a level load does with the level before it.
    void BuildAndDestroy(b2World& world) const {
        m_made.clear();
        for (const Body& body : m_bodies) {
            b2Body* b = world.CreateBody(&body.def);
            m_made.push_back(b);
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
        world.Step(kStep, 8, 3);
        benchmark::DoNotOptimize(world.GetBodyCount());
        for (b2Body* b : m_made) world.DestroyBody(b);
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
    std::vector<Body> m_bodies;
    mutable std::vector<b2Body*> m_made;
};

std::unique_ptr<GameBoot> BootLevel(GameAssets& assets) {
    GameBootOptions boot;
    boot.audio = std::make_unique<SilentAudio>();
    boot.main.playLevel = kLevel;
    boot.screenSize = std::pair{540, 960};
    return std::make_unique<GameBoot>(assets, std::move(boot));
}

double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Bare Box2D building `copy` in a world of the game's gravity, kept for the
// run, in rounds taken between the game's loads: a load on the machine that
// comes and goes then moves both sides of the ratio. Each round builds in a
// tight loop after a few builds of warm-up, so the game's loads around it do
// not slow the baseline down.
class BareRounds {
  public:
    BareRounds(const BareWorldCopy& copy, b2Vec2 gravity) : m_copy(copy), m_world(gravity) {}
    void Round() {
        for (int i = 0; i < 5; ++i) m_copy.BuildAndDestroy(m_world);
        const double start = ThreadSeconds();
        for (int i = 0; i < kBuildsPerRound; ++i) m_copy.BuildAndDestroy(m_world);
        m_seconds += ThreadSeconds() - start;
        m_builds += kBuildsPerRound;
        ++m_rounds;
    }
    int rounds() const { return m_rounds; }
    double SecondsPerBuild() const { return m_seconds / static_cast<double>(m_builds); }

  private:
    static constexpr int kBuildsPerRound = 100;
    const BareWorldCopy& m_copy;
    b2World m_world;
    double m_seconds = 0;
    int64_t m_builds = 0;
    int m_rounds = 0;
};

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

    BareRounds bareRounds(copy, engine.physics().simulation().GetGravity());
    constexpr int64_t kLoadsPerRound = 16;
    int64_t loads = 0;
    double spent = 0;
    for (auto _ : state) {
        const double start = ThreadSeconds();
        if (cold) assets.resources().ClearCache();
        load();
        spent += ThreadSeconds() - start;
        if (++loads % kLoadsPerRound == 0) {
            state.PauseTiming();
            bareRounds.Round();
            state.ResumeTiming();
        }
    }
    while (bareRounds.rounds() < 5) bareRounds.Round();
    const double perLoad = spent / static_cast<double>(std::max<int64_t>(loads, 1));
    const double bare = bareRounds.SecondsPerBuild();
    state.counters["vs_bare"] = perLoad / bare;
    state.counters["bare_us"] = bare * 1e6;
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
