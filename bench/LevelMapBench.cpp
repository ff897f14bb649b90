// The level map on the home screen, drawn through a device that discards
// what it is given: a frame at rest, and a frame while the list is flung up
// and down through all three chapters (cells recycled, the current level's
// pulse started and stopped as its row comes and goes). Both report
// allocs_per_frame, which must be 0 once every cell view exists.
//
// BM_LevelMap_Fling flings the map of the real home screen (the map on its
// own where the game has no home screen yet) from top to bottom and back,
// as a finger does: a throw, the list coasting and slowing, another throw.
// Besides allocs_per_frame it reports vs_idle, a fling frame's time over
// the time of a frame of the same screen at rest, which must stay at or
// below 2.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "AllocationCounter.h"
#include "DiscardingDevice.h"
#include "SilentAudio.h"
#include "app/GameAssets.h"
#include "app/GameBoot.h"
#include "app/GameComponents.h"
#include "app/GamePicture.h"
#include "app/GameStatics.h"
#include "data/UtilsGame.h"
#include "frontend/HomeManager.h"
#include "levelmap/LevelCellManager.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/Resources.h"
#include "platform/store/MemoryPreferenceStore.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiLayout.h"

namespace {

using namespace engine;
using namespace kelvadi;

constexpr double kFrame = 1.0 / 60;

// The player of every map here: halfway through chapter 2, so all three
// kinds of cell show, and past the first start's terms panel.
constexpr int kUnlocked = 120;
void WriteProgress() {
    UtilsGame::setInstall();
    for (int level = 1; level < kUnlocked; ++level) UtilsGame::SetStarForLevel(level, level % 4);
    UtilsGame::SetLevelAllUnlocked(kUnlocked);
}

class MapBench {
  public:
    MapBench() {
        ResetGameStatics();
        UtilsGame::Configure(&store, "com.kelvadi.bench");
        WriteProgress();
        RegisterGameComponents(registry);
        resources = std::make_unique<Resources>(KELVADI_ASSET_DIR, registry);
        engine.SetResources(resources.get());
        engine.SetScreenSize(540, 960);
        std::string error;
        picture = std::make_unique<GamePicture>(engine, device);
        picture->Attach(error);
        Canvas& canvas = UiFactory::CreateCanvas(engine);
        UiFactory::CreateEventSystem(engine);
        if (auto prefab = resources->LoadTemplate("Prefabs/LevelMap")) {
            GameObject& live = engine.Instantiate(**prefab, {&canvas.transform()});
            list = live.GetComponent<RecyclingList>();
        }
        engine.RunFrame(kFrame);
    }
    ~MapBench() {
        picture.reset();
        engine.SetResources(nullptr);
        UtilsGame::Configure(nullptr, "");
        ResetGameStatics();
    }

    // A fling: 90 canvas units a frame, turning at either end.
    void ScrollFrame() {
        float next = list->scrollPosition() + m_step;
        if (next >= list->scrollSize() || next <= 0) m_step = -m_step;
        list->SetScrollPosition(next);
        engine.RunFrame(kFrame);
    }

    MemoryPreferenceStore store;
    ComponentRegistry registry;
    std::unique_ptr<Resources> resources;
    Engine engine;
    DiscardingDevice device;
    std::unique_ptr<GamePicture> picture;
    RecyclingList* list = nullptr;

  private:
    float m_step = 90;
};

// laid_out_per_frame: the UI elements the layout placed again each frame;
// at rest only the current level's pulsing cell.
void BM_LevelMap_Idle(benchmark::State& state) {
    MapBench map;
    for (int i = 0; i < 120; ++i) map.engine.RunFrame(kFrame);
    const uint64_t before = AllocationCount();
    const uint64_t placed = map.engine.uiLayout().placedCount();
    for (auto _ : state) map.engine.RunFrame(kFrame);
    const double frames = static_cast<double>(state.iterations());
    state.counters["allocs_per_frame"] = static_cast<double>(AllocationCount() - before) / frames;
    state.counters["laid_out_per_frame"] =
        static_cast<double>(map.engine.uiLayout().placedCount() - placed) / frames;
}
BENCHMARK(BM_LevelMap_Idle);

void BM_LevelMap_Scrolling(benchmark::State& state) {
    MapBench map;
    if (!map.list) {
        state.SkipWithError("the level map could not be loaded");
        return;
    }
    // Two full round trips: every cell view the list needs now exists.
    for (int i = 0; i < 400; ++i) map.ScrollFrame();
    const uint64_t before = AllocationCount();
    for (auto _ : state) map.ScrollFrame();
    state.counters["allocs_per_frame"] =
        static_cast<double>(AllocationCount() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_LevelMap_Scrolling);

// The whole game started as a player starts it, at home, drawn.
class HomeBench {
  public:
    HomeBench() {
        Log::SetEnabled(false);
        GameBootOptions boot;
        boot.audio = std::make_unique<SilentAudio>();
        boot.screenSize = std::pair{540, 960};
        boot.main.playLevel.reset();  // no level chosen: the game opens at home
        boot.firstScene.clear();      // once the player's progress is written
        game = std::make_unique<GameBoot>(assets, std::move(boot));
        WriteProgress();
        std::string error;
        picture = std::make_unique<GamePicture>(game->engine(), device);
        picture->Attach(error);
        game->engine().LoadScene("Main");
        for (int i = 0; i < 120; ++i) game->engine().RunFrame(kFrame);
    }
    ~HomeBench() {
        picture.reset();
        game.reset();
        Log::SetEnabled(true);
    }
    // The home screen's map, when the game is at home and shows one.
    RecyclingList* HomeMap() const {
        const HomeManager* home = HomeManager::InstanceHome.Get();
        if (!home || home->type_game != HomeManager::TYPE_GAME::HOME) return nullptr;
        const LevelCellManager* map = home->levelCellManager.Get();
        RecyclingList* list = map ? map->scroller.Get() : nullptr;
        return list && list->gameObject().activeInHierarchy() ? list : nullptr;
    }

    GameAssets assets{KELVADI_ASSET_DIR};
    std::unique_ptr<GameBoot> game;
    DiscardingDevice device;
    std::unique_ptr<GamePicture> picture;
};

// Throws the list towards one end at a finger's speed, again each time it
// has nearly coasted to a stop, and turns at either end.
class Flinger {
  public:
    static constexpr float kThrow = 6000;   // canvas units a second
    static constexpr float kRethrow = 600;  // the speed at which the finger throws again

    explicit Flinger(RecyclingList& list) : m_list(list) { m_list.JumpToDataIndex(0); }

    void Frame(Engine& engine) {
        ScrollRect* scroll = m_list.scrollRect();
        const float position = m_list.scrollPosition();
        const bool atBottom = position >= m_list.scrollSize() - 1;
        const bool atTop = position <= 1;
        if ((m_down && atBottom) || (!m_down && atTop)) {
            m_down = !m_down;
            ++m_turns;
        }
        // Content moving up shows the entries further down.
        if (scroll && std::abs(scroll->velocity().y) < kRethrow)
            scroll->SetVelocity({0, m_down ? kThrow : -kThrow});
        engine.RunFrame(kFrame);
    }
    int turns() const { return m_turns; }

  private:
    RecyclingList& m_list;
    bool m_down = true;
    int m_turns = 0;
};

double MeanFrameMs(int frames, const std::function<void()>& frame) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) frame();
    const std::chrono::duration<double, std::milli> spent =
        std::chrono::steady_clock::now() - start;
    return spent.count() / frames;
}

void BM_LevelMap_Fling(benchmark::State& state) {
    auto home = std::make_unique<HomeBench>();
    std::unique_ptr<MapBench> mapOnly;
    Engine* engine = &home->game->engine();
    RecyclingList* list = home->HomeMap();
    if (list) {
        state.SetLabel("home screen");
    } else {
        home.reset();  // one game at a time
        mapOnly = std::make_unique<MapBench>();
        engine = &mapOnly->engine;
        list = mapOnly->list;
        state.SetLabel("map alone");
    }
    if (!list || !list->scrollRect()) {
        state.SkipWithError("the level map could not be loaded");
        return;
    }
    Flinger fling(*list);
    // A round trip: every cell view the list needs now exists.
    for (int i = 0; i < 20000 && fling.turns() < 2; ++i) fling.Frame(*engine);

    // The same screen at rest: the quickest of a few batches, so that a
    // busy moment of the machine cannot flatter the ratio.
    list->scrollRect()->StopMovement();
    for (int i = 0; i < 60; ++i) engine->RunFrame(kFrame);
    double idleMs = MeanFrameMs(60, [engine] { engine->RunFrame(kFrame); });
    for (int batch = 1; batch < 10; ++batch)
        idleMs = std::min(idleMs, MeanFrameMs(60, [engine] { engine->RunFrame(kFrame); }));

    const uint64_t before = AllocationCount();
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) fling.Frame(*engine);
    const std::chrono::duration<double, std::milli> spent =
        std::chrono::steady_clock::now() - start;
    const auto frames = static_cast<double>(state.iterations());
    state.counters["allocs_per_frame"] = static_cast<double>(AllocationCount() - before) / frames;
    state.counters["idle_frame_us"] = idleMs * 1000;
    state.counters["vs_idle"] = spent.count() / frames / idleMs;
    state.counters["turns"] = fling.turns();
}
BENCHMARK(BM_LevelMap_Fling);

}  // namespace
