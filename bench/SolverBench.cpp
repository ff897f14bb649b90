// The solver's speed: one simulated shot, a fresh game built for it and
// played to its verdict in this process (what each solver worker does per
// angle), against replaying the same flight in bare Box2D (the ceiling: the
// level's solid shapes and the ball, stepped as long as the shot lasted,
// with no game around them). Compare the two items_per_second (shots per
// second on one core).
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "app/ShotSession.h"
#include "gameplay/GameManager.h"
#include "gameplay/ProjectileDragging.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/engine/Engine.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/PolygonCollider2D.h"

namespace {

using namespace engine;

// Level 4, a funnel of mirrors, at its hint: round the post, off the roof
// and a mirror into the block.
constexpr int kLevel = 4;
constexpr float kAngle = 9.375f;
constexpr float kStep = 0.02f;

std::string LevelFile() {
    return std::string(KELVADI_ASSET_DIR) + "/Levels/Level_" + std::to_string(kLevel) + ".json";
}

// The level as bare Box2D sees it: its solid shapes, where the ball starts
// and how it leaves, and how many steps the game played.
struct BareShot {
    struct Solid {
        b2Vec2 position;
        float angle = 0;              // radians
        std::vector<b2Vec2> polygon;  // local points; empty for a circle
        float radius = 0;
    };
    std::vector<Solid> solids;
    b2Vec2 ballStart, ballVelocity;
    float ballRadius = 0.2f;
    int steps = 0;
};

void CaptureLevel(Engine& engine, BareShot& out) {
    auto solid = [](const Collider2D& c) {
        return c.enabled() && !c.isTrigger && !c.gameObject().CompareTag("Ball") &&
               c.gameObject().activeInHierarchy();
    };
    auto place = [](const Collider2D& c) {
        BareShot::Solid s;
        const Vec2 p = c.transform().TransformPoint(c.offset);
        s.position = {p.x, p.y};
        s.angle = c.transform().rotation() * 3.14159265f / 180.0f;
        return s;
    };
    std::vector<BoxCollider2D*> boxes;
    engine.FindObjectsOfType(boxes);
    for (const BoxCollider2D* b : boxes) {
        if (!solid(*b)) continue;
        BareShot::Solid s = place(*b);
        const Vec3 scale = b->transform().lossyScale();
        const float hx = b->size.x * std::fabs(scale.x) / 2,
                    hy = b->size.y * std::fabs(scale.y) / 2;
        s.polygon = {{-hx, -hy}, {hx, -hy}, {hx, hy}, {-hx, hy}};
        out.solids.push_back(s);
    }
    std::vector<CircleCollider2D*> circles;
    engine.FindObjectsOfType(circles);
    for (const CircleCollider2D* c : circles) {
        if (!solid(*c)) continue;
        BareShot::Solid s = place(*c);
        s.radius = c->radius * std::fabs(c->transform().lossyScale().x);
        out.solids.push_back(s);
    }
    std::vector<PolygonCollider2D*> polygons;
    engine.FindObjectsOfType(polygons);
    for (const PolygonCollider2D* p : polygons) {
        if (!solid(*p) || p->points.size() < 3 || p->points.size() > b2_maxPolygonVertices)
            continue;
        BareShot::Solid s = place(*p);
        for (const Vec2 v : p->points) s.polygon.push_back({v.x, v.y});
        out.solids.push_back(s);
    }
    const kelvadi::GameManager* gm = kelvadi::GameManager::_instance.Get();
    const kelvadi::ProjectileDragging* sling = gm ? gm->projectile.Get() : nullptr;
    if (!sling || !sling->catapultCenter) return;
    const Vec3 aim = sling->catapultCenter->transform().position();
    out.ballStart = {aim.x, aim.y};
    const float a = kAngle * 3.14159265f / 180.0f;
    out.ballVelocity = {-std::sin(a) * sling->speed, std::cos(a) * sling->speed};
}

// Builds the bare world and flies the ball for the shot's steps; returns
// where it ended so the work cannot be optimised away.
b2Vec2 ReplayBare(const BareShot& shot) {
    b2World world(b2Vec2(0, 0));
    for (const BareShot::Solid& s : shot.solids) {
        b2BodyDef def;
        def.position = s.position;
        def.angle = s.angle;
        b2Body* body = world.CreateBody(&def);
        b2FixtureDef fixture;
        fixture.friction = 0;
        fixture.restitution = 1;
        b2PolygonShape polygon;
        b2CircleShape circle;
        if (s.polygon.empty()) {
            circle.m_radius = s.radius;
            fixture.shape = &circle;
        } else {
            polygon.Set(s.polygon.data(), static_cast<int32>(s.polygon.size()));
            fixture.shape = &polygon;
        }
        body->CreateFixture(&fixture);
    }
    b2BodyDef ballDef;
    ballDef.type = b2_dynamicBody;
    ballDef.bullet = true;
    ballDef.fixedRotation = true;
    ballDef.position = shot.ballStart;
    ballDef.linearVelocity = shot.ballVelocity;
    b2Body* ball = world.CreateBody(&ballDef);
    b2CircleShape ballShape;
    ballShape.m_radius = shot.ballRadius;
    b2FixtureDef ballFixture;
    ballFixture.shape = &ballShape;
    ballFixture.density = 1;
    ballFixture.friction = 0;
    ballFixture.restitution = 1;
    ball->CreateFixture(&ballFixture);
    for (int i = 0; i < shot.steps; ++i) world.Step(kStep, 8, 3);
    return ball->GetPosition();
}

void BM_Solver_GameShot(benchmark::State& state) {
    Log::SetEnabled(false);
    kelvadi::ShotSession session(LevelFile(), kLevel, KELVADI_ASSET_DIR);
    std::string error;
    double gameTime = 0;
    for (auto _ : state) {
        const auto result = session.Play(kAngle, 1, error);
        if (!result) {
            state.SkipWithError(error.c_str());
            break;
        }
        gameTime = result->gameTime;
        benchmark::DoNotOptimize(result->verdict.data());
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["game_seconds_per_shot"] = gameTime;
    Log::SetEnabled(true);
}
BENCHMARK(BM_Solver_GameShot)->Unit(benchmark::kMillisecond);

void BM_Solver_BareBox2DReplay(benchmark::State& state) {
    Log::SetEnabled(false);
    BareShot shot;
    kelvadi::ShotSession session(LevelFile(), kLevel, KELVADI_ASSET_DIR);
    std::string error;
    const auto result = session.Play(kAngle, 1, error, [&](Engine& e) { CaptureLevel(e, shot); });
    Log::SetEnabled(true);
    if (!result || shot.solids.empty()) {
        state.SkipWithError(result ? "the level has no solid shapes" : error.c_str());
        return;
    }
    shot.steps = static_cast<int>(std::lround(result->gameTime / kStep));
    for (auto _ : state) benchmark::DoNotOptimize(ReplayBare(shot));
    state.SetItemsProcessed(state.iterations());
    state.counters["steps_per_shot"] = shot.steps;
    state.counters["solids"] = static_cast<double>(shot.solids.size());
}
BENCHMARK(BM_Solver_BareBox2DReplay)->Unit(benchmark::kMillisecond);

}  // namespace
