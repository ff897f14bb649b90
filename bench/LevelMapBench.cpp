// The level map on the home screen, drawn through a device that discards
// what it is given: a frame at rest, and a frame while the list is flung up
// and down through all three chapters (cells recycled, the current level's
// pulse started and stopped as its row comes and goes). Both report
// allocs_per_frame, which must be 0 once every cell view exists.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "AllocationCounter.h"
#include "app/GameComponents.h"
#include "app/GamePicture.h"
#include "app/GameStatics.h"
#include "data/UtilsGame.h"
#include "levelmap/LevelCellManager.h"
#include "platform/engine/Engine.h"
#include "platform/render/RenderDevice.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/Resources.h"
#include "platform/store/MemoryPreferenceStore.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiFactory.h"

namespace {

using namespace engine;
using namespace kelvadi;

constexpr double kFrame = 1.0 / 60;

class DiscardingDevice final : public RenderDevice {
  public:
    int targetWidth() const override { return 540; }
    int targetHeight() const override { return 960; }
    TextureId CreateTexture(int, int, std::span<const uint8_t>) override { return ++m_next; }
    void UpdateTexture(TextureId, std::span<const uint8_t>) override {}
    void DestroyTexture(TextureId) override {}
    void BeginFrame(Color) override {}
    void DrawGeometry(TextureId, std::span<const RenderVertex>, std::span<const int>) override {}
    void FillRect(RectI, Color) override {}
    void SetClipRect(const RectI*) override {}
    bool ReadPixels(std::vector<uint8_t>&) override { return false; }
    void Present() override {}

  private:
    TextureId m_next = 0;
};

// A player halfway through chapter 2, so all three kinds of cell show.
class MapBench {
  public:
    MapBench() {
        ResetGameStatics();
        UtilsGame::Configure(&store, "com.kelvadi.bench");
        for (int level = 1; level < 120; ++level) UtilsGame::SetStarForLevel(level, level % 4);
        UtilsGame::SetLevelAllUnlocked(120);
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

void BM_LevelMap_Idle(benchmark::State& state) {
    MapBench map;
    for (int i = 0; i < 120; ++i) map.engine.RunFrame(kFrame);
    const uint64_t before = AllocationCount();
    for (auto _ : state) map.engine.RunFrame(kFrame);
    state.counters["allocs_per_frame"] =
        static_cast<double>(AllocationCount() - before) / static_cast<double>(state.iterations());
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

}  // namespace
