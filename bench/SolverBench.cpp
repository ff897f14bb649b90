// The solver's speed: one shot as a solver worker plays each angle (the
// session's kept game started again, played to its verdict), against bare Box2D
// replaying the same flight: a copy of the game's own world taken as the
// ball leaves the slingshot, copied again and stepped as many fixed steps as
// the game made, timed in the same run. vs_bare is the game's time per shot
// over the bare replay's, both on the processor clock of this process (the
// machine may be busy).
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <ctime>
#include <memory>
#include <string>

#include "BareWorldCopy.h"
#include "app/ShotSession.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"

namespace {

using namespace engine;

// Seconds of processor time this process has used.
double CpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Level 4, a funnel of mirrors, at its hint: round the post, off the roof
// and a mirror into the block.
constexpr int kLevel = 4;
constexpr float kAngle = 9.375f;

std::string LevelFile() {
    return std::string(KELVADI_ASSET_DIR) + "/Levels/Level_" + std::to_string(kLevel) + ".json";
}

// What the bare replay starts from: the world as the first fixed step after
// the launch finds it, and the fixed steps the game made in all.
struct Flight {
    std::unique_ptr<b2World> world;
    int64_t firstStep = -1, steps = 0;
};

// Copies the world on the first fixed step with the ball in motion (let go),
// and counts the steps.
class FlightCopier final : public Component {
    KV_COMPONENT(FlightCopier)
  public:
    Flight* out = nullptr;

    void FixedUpdate() override {
        if (!out) return;
        ++out->steps;
        if (out->world) return;
        std::vector<Rigidbody2D*> bodies;
        engine().FindObjectsOfType(bodies);
        for (const Rigidbody2D* b : bodies)
            if (b->gameObject().CompareTag("Ball") && b->velocity().SqrMagnitude() > 0) {
                out->world = CopyBareWorld(engine().physics().simulation());
                out->firstStep = out->steps;
                return;
            }
    }
};

// Seconds per replay of the flight in bare Box2D: the copy made again and
// stepped from where the game's ball left to where its shot ended.
double BareReplaySeconds(const Flight& flight) {
    const int64_t steps = flight.steps - flight.firstStep + 1;
    constexpr int kReplays = 200;
    float sink = 0;
    const double start = CpuSeconds();
    for (int i = 0; i < kReplays; ++i) {
        std::unique_ptr<b2World> world = CopyBareWorld(*flight.world);
        for (int64_t s = 0; s < steps; ++s) StepBare(*world);
        sink += world->GetBodyList() ? world->GetBodyList()->GetPosition().x : 0;
    }
    benchmark::DoNotOptimize(sink);
    return (CpuSeconds() - start) / kReplays;
}

void BM_Solver_GameShot(benchmark::State& state) {
    Log::SetEnabled(false);
    kelvadi::ShotSession session(LevelFile(), kLevel, KELVADI_ASSET_DIR);
    std::string error;
    // The flight, seen from inside a game of the session.
    Flight flight;
    const auto seen = session.Play(kAngle, 1, error, [&](Engine& e) {
        e.CreateGameObject("Flight copier").AddComponent<FlightCopier>().out = &flight;
    });
    if (!seen || !flight.world) {
        Log::SetEnabled(true);
        state.SkipWithError(seen ? "the ball never flew" : error.c_str());
        return;
    }
    const double start = CpuSeconds();
    for (auto _ : state) {
        const auto result = session.Play(kAngle, 1, error);
        if (!result || result->ToJson() != seen->ToJson()) {
            state.SkipWithError(result ? "the shot played otherwise" : error.c_str());
            break;
        }
    }
    const double game =
        (CpuSeconds() - start) / static_cast<double>(std::max<int64_t>(state.iterations(), 1));
    Log::SetEnabled(true);
    const double bare = BareReplaySeconds(flight);
    state.SetItemsProcessed(state.iterations());
    state.counters["shot_ms"] = game * 1e3;
    state.counters["bare_ms"] = bare * 1e3;
    state.counters["vs_bare"] = game / bare;
    state.counters["steps_per_shot"] = static_cast<double>(flight.steps);
}
BENCHMARK(BM_Solver_GameShot)->Unit(benchmark::kMillisecond);

}  // namespace
