// The cost of one engine frame, and whether a steady frame allocates.
//
// Every heap allocation of this program goes through the operator new below,
// which counts it; a benchmark reads the count around its timed frames and
// reports allocs_per_frame, which must be 0 once a scene has warmed up
// (components started, routines waiting, tweens running their loops).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <new>

#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/tween/TweenManager.h"

namespace {

std::atomic<uint64_t> gAllocations{0};

void* CountedAlloc(std::size_t size) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

void* CountedAlignedAlloc(std::size_t size, std::align_val_t alignment) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    const auto a = static_cast<std::size_t>(alignment);
    const std::size_t rounded = (size + a - 1) / a * a;  // aligned_alloc wants a multiple
    if (void* p = std::aligned_alloc(a, rounded ? rounded : a)) return p;
    throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t size) { return CountedAlloc(size); }
void* operator new[](std::size_t size) { return CountedAlloc(size); }
void* operator new(std::size_t size, std::align_val_t a) { return CountedAlignedAlloc(size, a); }
void* operator new[](std::size_t size, std::align_val_t a) { return CountedAlignedAlloc(size, a); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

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
    const uint64_t before = gAllocations.load(std::memory_order_relaxed);
    for (auto _ : state) engine.RunFrame(kFrame);
    const uint64_t allocations = gAllocations.load(std::memory_order_relaxed) - before;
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
