// The cost of a frame of play: while aiming (the dotted preview with its
// mirrored segments) and while the ball flies, with allocs_per_frame, which
// must be 0 once the pools are warm.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "AllocationCounter.h"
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
#include "platform/render/Camera.h"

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
    int64_t frames = 0;
    for (auto _ : state) {
        s.engine.input().OnPointerMove(
            s.Screen(target + Vec2{0.001f * static_cast<float>(frames % 2), 0}));
        s.engine.RunFrame(1.0 / 60);
        ++frames;
    }
    state.counters["allocs_per_frame"] = static_cast<double>(AllocationCount() - before) /
                                         static_cast<double>(std::max<int64_t>(frames, 1));
    state.counters["line_points"] = sling->m_linerender ? sling->m_linerender->positionCount() : 0;
}
BENCHMARK(BM_Play_AimingFrame);

void BM_Play_FlightFrame(benchmark::State& state) {
    PlaySession s(1, kClosedRoom);
    ProjectileDragging* sling = GameManager::_instance->projectile.Get();
    if (Transform* holder = sling->Holder()) holder->SetRotation(10);
    sling->SetPosDrag(1);
    s.Frames(600);  // pulled, launched, and ten seconds of bounces to warm every buffer
    const uint64_t before = AllocationCount();
    int64_t frames = 0;

    for (auto _ : state) {
        s.engine.RunFrame(1.0 / 60);
        ++frames;
    }
    state.counters["allocs_per_frame"] = static_cast<double>(AllocationCount() - before) /
                                         static_cast<double>(std::max<int64_t>(frames, 1));
    state.counters["balls_in_play"] = s.engine.CountActiveWithTag("Ball");
    if (s.engine.CountActiveWithTag("Ball") == 0)
        state.SkipWithError("the ball left play before the last frame: frames without a flight");
}
// Nine minutes of flight, inside the room's ten.
BENCHMARK(BM_Play_FlightFrame)->Iterations(30000);

}  // namespace
