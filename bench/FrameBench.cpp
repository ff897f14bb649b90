// The cost of one engine frame, and whether a steady frame allocates.
//
// A benchmark reads the program's allocation count (AllocationCounter.h)
// around its timed frames and reports allocs_per_frame, which must be 0 once
// a scene has warmed up (components started, routines waiting, tweens
// running their loops).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <new>

#include "AllocationCounter.h"
#include "platform/core/Transform.h"
#include "platform/engine/Engine.h"
#include "platform/tween/TweenManager.h"

namespace {

using namespace engine;

constexpr double kFrame = 1.0 / 60;

// A typical small game component: a bit of per-frame motion and two timed
// routines, one on game time and one frame by frame.
class Bobber : public Component {
    KV_COMPONENT(Bobber)
  public:
    float phase = 0;
    int beats = 0;
    int frames = 0;

    void Start() override {
        StartCoroutine(Beat());
        StartCoroutine(CountFrames());
    }
    void Update() override {
        phase += 3.0f * engine().time().deltaTime;
        Vec3 p = transform().localPosition();
        p.y = 0.1f * std::sin(phase);
        transform().SetLocalPosition(p);
    }

    Routine Beat() {
        for (;;) {
            co_await WaitForSeconds{0.25f};
            ++beats;
        }
    }
    Routine CountFrames() {
        for (;;) {
            ++frames;
            co_await NextFrame{};
        }
    }
};

void RunTimedFrames(benchmark::State& state, Engine& engine) {
    for (int i = 0; i < 120; ++i) engine.RunFrame(kFrame);  // warm up
    const uint64_t before = AllocationCount();
    for (auto _ : state) engine.RunFrame(kFrame);
    const uint64_t allocations = AllocationCount() - before;
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
}

void BM_Frame_Empty(benchmark::State& state) {
    Engine engine;
    RunTimedFrames(state, engine);
}
BENCHMARK(BM_Frame_Empty);

void BM_Frame_100Objects(benchmark::State& state) {
    Engine engine;
    TweenManager& tw = engine.tweens();
    for (int i = 0; i < 100; ++i) {
        GameObject& o = engine.CreateGameObject("Bobber");
        o.transform().SetLocalPosition({0.1f * static_cast<float>(i), 0, 0});
        o.AddComponent<Bobber>();
        if (i % 2 == 0) {
            // Endless full turns, as a spinning obstacle does.
            tw.Rotate(o.transform(), o.transform().localRotation() - 360, 2.0f + 0.01f * i,
                      RotateMode::FastBeyond360)
                .SetEase(Ease::Linear)
                .SetLoops(-1, LoopType::Incremental);
        } else {
            // A breathing scale, as a button's idle pulse does.
            tw.Scale(o.transform(), 1.1f, 0.5f)
                .SetEase(Ease::InOutSine)
                .SetLoops(-1, LoopType::Yoyo);
        }
    }
    RunTimedFrames(state, engine);
}
BENCHMARK(BM_Frame_100Objects);

}  // namespace
