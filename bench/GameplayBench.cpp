// The cost of a frame of play: while aiming (the dotted preview with its
// mirrored segments) and while the ball flies, with allocs_per_frame, which
// must be 0 once the pools are warm, and vs_bare: the game's frame over the
// same work done by bare Box2D on a copy of the game's own world, timed in
// the same run (the steps the frame made, and for aiming the preview's four
// chained ray casts).
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "AllocationCounter.h"
#include "BareWorldCopy.h"
#include "SilentAudio.h"
#include "app/GameAssets.h"
#include "app/GameBoot.h"
#include "data/UserEmpty.h"
#include "data/UtilsGame.h"
#include "gameplay/GameManager.h"
#include "gameplay/ProjectileDragging.h"
#include "gameplay/Stippler.h"
#include "platform/core/Transform.h"
#include "platform/engine/Engine.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/ui/UiLayout.h"

namespace {

using namespace engine;
using namespace kelvadi;

// A narrow corridor: an aimed path bounces between its walls every couple
// of units, so the preview fills all four of its segments.
constexpr const char* kCorridor = R"({"version": 1, "root": {"name": "Level_1",
  "components": [{"type": "LevelController", "numberBall": 1}],
  "children": [
    {"name": "Left", "tag": "Item", "layer": "Item", "position": [-1.2, 0],
     "components": [{"type": "BoxCollider2D", "size": [0.4, 30]}]},
    {"name": "Right", "tag": "Item", "layer": "Item", "position": [1.2, 0],
     "components": [{"type": "BoxCollider2D", "size": [0.4, 30]}]},
    {"name": "Exit", "tag": "Ground", "layer": "Ground", "position": [0, -9],
     "components": [{"type": "BoxCollider2D", "size": [20, 1], "isTrigger": true}]},
    {"name": "Slingshot", "position": [0, -5], "children": [
      {"id": "rest", "name": "Rig"}, {"id": "aim", "name": "Aim"}, {"id": "spring", "name": "Spot"},
      {"id": "line", "name": "Line", "components": [{"type": "LineRenderer", "enabled": false}]},
      {"name": "Holder", "children": [{"name": "Pouch", "components": [{"type": "ProjectileDragging",
        "catapultCenter": "aim", "m_spring": "spring", "parrentTrn": "rest", "m_linerender": "line",
        "layerItem": ["Item"], "speed": 14}]}]}]}]}})";

// A closed room with slanted mirrors and no way out: a shot bounces for as
// long as the benchmark runs, off walls and mirrors at every angle (the
// longest flight a level may allow: ten minutes of game time).
constexpr const char* kClosedRoom = R"({"version": 1, "root": {"name": "Level_1",
  "components": [{"type": "LevelController", "numberBall": 1, "ballOutTime": 600}],
  "children": [
    {"name": "Left", "tag": "Item", "layer": "Item", "position": [-4.2, 0],
     "components": [{"type": "BoxCollider2D", "size": [0.4, 16], "friction": 0, "bounciness": 1}]},
    {"name": "Right", "tag": "Item", "layer": "Item", "position": [4.2, 0],
     "components": [{"type": "BoxCollider2D", "size": [0.4, 16], "friction": 0, "bounciness": 1}]},
    {"name": "Roof", "tag": "Item", "layer": "Item", "position": [0, 7.2],
     "components": [{"type": "BoxCollider2D", "size": [9, 0.4], "friction": 0, "bounciness": 1}]},
    {"name": "Floor", "tag": "Item", "layer": "Item", "position": [0, -7.2],
     "components": [{"type": "BoxCollider2D", "size": [9, 0.4], "friction": 0, "bounciness": 1}]},
    {"name": "Mirror 1", "tag": "Item", "layer": "Item", "position": [-2, 3], "rotation": 30,
     "components": [{"type": "BoxCollider2D", "size": [1.6, 0.3], "friction": 0, "bounciness": 1}]},
    {"name": "Mirror 2", "tag": "Item", "layer": "Item", "position": [2.2, 1], "rotation": -20,
     "components": [{"type": "BoxCollider2D", "size": [1.6, 0.3], "friction": 0, "bounciness": 1}]},
    {"name": "Mirror 3", "tag": "Item", "layer": "Item", "position": [0.3, -1.5], "rotation": 65,
     "components": [{"type": "BoxCollider2D", "size": [1.2, 0.3], "friction": 0, "bounciness": 1}]},
    {"name": "Slingshot", "position": [0, -5], "children": [
      {"id": "rest", "name": "Rig"}, {"id": "aim", "name": "Aim"}, {"id": "spring", "name": "Spot"},
      {"id": "line", "name": "Line", "components": [{"type": "LineRenderer", "enabled": false}]},
      {"name": "Holder", "children": [{"name": "Pouch", "components": [{"type": "ProjectileDragging",
        "catapultCenter": "aim", "m_spring": "spring", "parrentTrn": "rest", "m_linerender": "line",
        "layerItem": ["Item"], "speed": 14}]}]}]}]}})";

struct PlaySession {
    GameAssets assets{KELVADI_ASSET_DIR};
    std::unique_ptr<GameBoot> game;
    Engine& engine;

    explicit PlaySession(int level, const char* levelJson = nullptr,
                         UserEmpty::TYPE_INAPP skin = UserEmpty::TYPE_INAPP::BALL00)
        : game(Boot(assets, level, levelJson)), engine(game->engine()) {
        UtilsGame::setSelectedItemSKILL(skin);
        engine.LoadScene("Main");
        Frames(3);
    }
    static std::unique_ptr<GameBoot> Boot(GameAssets& assets, int level, const char* levelJson) {
        GameBootOptions boot;
        boot.audio = std::make_unique<SilentAudio>();
        boot.main.playLevel = level;
        boot.screenSize = std::pair{540, 960};
        boot.firstScene.clear();  // once the skin is equipped
        if (levelJson) {
            const auto file = std::filesystem::temp_directory_path() / "kelvadi-bench-level.json";
            std::ofstream(file) << levelJson;
            boot.levelFile = file;
        }
        return std::make_unique<GameBoot>(assets, std::move(boot));
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.RunFrame(1.0 / 60);
    }
    Vec2 Screen(Vec2 world) { return engine.mainCamera()->WorldToScreenPoint(world); }
};

using Clock = std::chrono::steady_clock;

double NanosSince(Clock::time_point start) {
    return std::chrono::duration<double, std::nano>(Clock::now() - start).count();
}

// Nanoseconds per iteration of bare Box2D on a copy of the session's world:
// stepsPerFrame fixed steps (the fraction is the share of frames with a
// step) and, when rays > 0, that many chained ray casts from origin along
// direction, each mirrored off the surface it meets.
double BareNanosPerFrame(PlaySession& s, double stepsPerFrame, int rays = 0, Vec2 origin = {},
                         Vec2 direction = {}) {
    std::unique_ptr<b2World> bare = CopyBareWorld(s.engine.physics().simulation());
    constexpr int kSteps = 3000;
    for (int i = 0; i < 50; ++i) StepBare(*bare);  // the same warm caches as the game's
    Clock::time_point start = Clock::now();
    for (int i = 0; i < kSteps; ++i) StepBare(*bare);
    const double perStep = NanosSince(start) / kSteps;
    double perRays = 0;
    if (rays > 0) {
        constexpr int kCasts = 20000;
        float sink = 0;
        start = Clock::now();
        for (int k = 0; k < kCasts; ++k) {
            b2Vec2 from{origin.x, origin.y};
            b2Vec2 dir{direction.x, direction.y};
            dir.Normalize();
            for (int r = 0; r < rays; ++r) {
                b2Vec2 point, normal;
                if (!RaycastBare(*bare, from, from + PhysicsWorld::kMaxRayDistance * dir, point,
                                 normal))
                    break;
                dir -= 2.0f * b2Dot(dir, normal) * normal;
                from = point + 0.075f * normal;
                sink += point.x;
            }
        }
        perRays = NanosSince(start) / kCasts;
        benchmark::DoNotOptimize(sink);
    }
    return perStep * stepsPerFrame + perRays;
}

// Runs frames of the session and returns nanoseconds per frame and the
// share of frames that made a physics step.
struct FrameTiming {
    double nanosPerFrame = 0;
    double stepsPerFrame = 0;
};
template <typename Body>
FrameTiming TimeFrames(PlaySession& s, benchmark::State* state, int frames, Body&& body) {
    const int64_t steps = s.engine.time().fixedStepCount;
    int64_t n = 0;
    const Clock::time_point start = Clock::now();
    if (state) {
        for (auto _ : *state) {
            body(n);
            ++n;
        }
    } else {
        for (; n < frames; ++n) body(n);
    }
    const double elapsed = NanosSince(start);
    n = std::max<int64_t>(n, 1);
    return {elapsed / static_cast<double>(n),
            static_cast<double>(s.engine.time().fixedStepCount - steps) / static_cast<double>(n)};
}

void BM_Play_AimingFrame(benchmark::State& state) {
    PlaySession s(1, kCorridor, UserEmpty::TYPE_INAPP::BALL11);  // the longest preview
    ProjectileDragging* sling = GameManager::_instance->projectile.Get();
    const Vec2 rest = sling->parrentTrn->position().XY();
    s.engine.input().OnPointerDown(s.Screen(rest));
    s.Frames(2);
    // Pull down and to the right: the shot goes up and to the left.
    Vec2 target = rest + Vec2{0.55f, -0.8f};
    for (int i = 0; i < 30; ++i) {
        s.engine.input().OnPointerMove(
            s.Screen(target + Vec2{0.001f * static_cast<float>(i % 2), 0}));
        s.Frames(1);
    }
    const uint64_t before = AllocationCount();
    const uint64_t placed = s.engine.uiLayout().placedCount();
    const FrameTiming game = TimeFrames(s, &state, 0, [&](int64_t n) {
        s.engine.input().OnPointerMove(
            s.Screen(target + Vec2{0.001f * static_cast<float>(n % 2), 0}));
        s.engine.RunFrame(1.0 / 60);
    });
    const double frames = static_cast<double>(std::max<int64_t>(state.iterations(), 1));
    state.counters["allocs_per_frame"] = static_cast<double>(AllocationCount() - before) / frames;
    state.counters["laid_out_per_frame"] =
        static_cast<double>(s.engine.uiLayout().placedCount() - placed) / frames;
    const Vec3 pouch = sling->transform().position();
    const Vec3 aim = sling->catapultCenter->transform().position();
    const double bare = BareNanosPerFrame(s, game.stepsPerFrame, 4, aim.XY(), (aim - pouch).XY());
    state.counters["bare_ns"] = bare;
    state.counters["game_ns"] = game.nanosPerFrame;
    state.counters["vs_bare"] = game.nanosPerFrame / bare;
    state.counters["line_points"] = sling->m_linerender ? sling->m_linerender->positionCount() : 0;
}
BENCHMARK(BM_Play_AimingFrame);

// The closed room with static posts added beyond its walls, out of the
// flight's reach, up to `statics` static colliders in all: what a bigger
// level adds to a frame without adding contacts.
std::string ClosedRoomWithStatics(int statics) {
    nlohmann::json level = nlohmann::json::parse(kClosedRoom);
    auto& children = level["root"]["children"];
    int have = 0;
    for (const auto& child : children)
        if (child.contains("components")) ++have;
    for (int i = 0; have < statics; ++i, ++have)
        children.push_back({{"name", "Post " + std::to_string(i)},
                            {"tag", "Item"},
                            {"layer", "Item"},
                            {"position", {8 + 1.5 * (i % 20), -15 + 1.5 * (i / 20)}},
                            {"components", {{{"type", "BoxCollider2D"}, {"size", {0.5, 0.5}}}}}});
    return level.dump();
}

// Launches the shot and lets it bounce long enough to warm every buffer.
void StartFlight(PlaySession& s) {
    ProjectileDragging* sling = GameManager::_instance->projectile.Get();
    if (Transform* holder = sling->Holder()) holder->SetRotation(10);
    sling->SetPosDrag(1);
    s.Frames(600);
}

void CheckBallInPlay(benchmark::State& state, PlaySession& s) {
    state.counters["balls_in_play"] = s.engine.CountActiveWithTag("Ball");
    if (s.engine.CountActiveWithTag("Ball") == 0)
        state.SkipWithError("the ball left play before the last frame: frames without a flight");
}

// The timed frames of a flight, with the allocations they make and a check
// that the ball flew through all of them.
FrameTiming TimeFlightFrames(benchmark::State& state, PlaySession& s) {
    const uint64_t before = AllocationCount();
    const uint64_t placed = s.engine.uiLayout().placedCount();
    const FrameTiming game =
        TimeFrames(s, &state, 0, [&](int64_t) { s.engine.RunFrame(1.0 / 60); });
    const double frames = static_cast<double>(std::max<int64_t>(state.iterations(), 1));
    state.counters["allocs_per_frame"] = static_cast<double>(AllocationCount() - before) / frames;
    // UI elements the layout placed again each frame: none while the HUD
    // holds still.
    state.counters["laid_out_per_frame"] =
        static_cast<double>(s.engine.uiLayout().placedCount() - placed) / frames;
    CheckBallInPlay(state, s);
    return game;
}

void BM_Play_FlightFrame(benchmark::State& state) {
    PlaySession s(1, kClosedRoom);
    StartFlight(s);
    const FrameTiming game = TimeFlightFrames(state, s);
    const double bare = BareNanosPerFrame(s, game.stepsPerFrame);
    state.counters["bodies"] = s.engine.physics().simulation().GetBodyCount();
    state.counters["bare_ns"] = bare;
    state.counters["game_ns"] = game.nanosPerFrame;
    state.counters["vs_bare"] = game.nanosPerFrame / bare;
}
// Nine minutes of flight, inside the room's ten.
BENCHMARK(BM_Play_FlightFrame)->Iterations(30000);

// vs_bare is the growth of the flight frame from 40 to (nearly) 500 static
// colliders over bare Box2D's own growth between copies of the same two
// worlds. A level holds at most 500 objects, the slingshot's among them.
void BM_Play_FlightFrame500(benchmark::State& state) {
    constexpr int kFrames = 6000;
    double game40 = 0, bare40 = 0;
    {
        const std::string level = ClosedRoomWithStatics(40);
        PlaySession s(1, level.c_str());
        StartFlight(s);
        const FrameTiming t =
            TimeFrames(s, nullptr, kFrames, [&](int64_t) { s.engine.RunFrame(1.0 / 60); });
        game40 = t.nanosPerFrame;
        bare40 = BareNanosPerFrame(s, t.stepsPerFrame);
    }
    const std::string level = ClosedRoomWithStatics(490);
    PlaySession s(1, level.c_str());
    StartFlight(s);
    const FrameTiming game = TimeFlightFrames(state, s);
    const double bare500 = BareNanosPerFrame(s, game.stepsPerFrame);
    state.counters["game_ns"] = game.nanosPerFrame;
    state.counters["growth"] = game.nanosPerFrame / game40;
    state.counters["bare_growth"] = bare500 / bare40;
    state.counters["vs_bare"] = (game.nanosPerFrame / game40) / (bare500 / bare40);
}
BENCHMARK(BM_Play_FlightFrame500)->Iterations(6000);

}  // namespace
