// The frame-time budget of a played session, without drawing: the game
// driven by its own automation script (docs/automation.md) through a win, its
// results, the next level, a loss, a replay, home and the level map scrolled
// both ways, with the processor time of every frame measured.
// worst_frame_ms is the slowest frame (the budget: 4 ms), mean_frame_ms the
// average, frames how many ran.
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <sstream>

#include "SilentAudio.h"
#include "app/GameAssets.h"
#include "app/GameBoot.h"
#include "app/ScriptRunner.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"

namespace {

using namespace kelvadi;

// The same run as docs/analytics.md's, then the map: a win on level 1, its
// results, level 2 lost with a shot straight down, the hint bought and the
// level replayed, home, and the map dragged down and up.
constexpr const char* kScript = R"(wait 0.5
shoot 0
wait 5
expect verdict win
expect screen results
wait 3
press btn_next
wait 2
shoot 180
wait 8
expect screen lose
press btn_hint
wait 4
press btn_replay
wait 2
press btn_home
wait 2
expect screen home
drag 540 700 540 1500 20
wait 1
drag 540 1500 540 700 20
wait 1
drag 540 700 540 1600 6
wait 2
)";

double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

void BM_Frame_ScriptedRun(benchmark::State& state) {
    engine::Log::SetEnabled(false);
    double worst = 0, total = 0;
    int64_t frames = 0;
    std::string problem;
    for (auto _ : state) {
        GameAssets assets{KELVADI_ASSET_DIR};
        GameBootOptions boot;
        boot.audio = std::make_unique<SilentAudio>();
        boot.main.playLevel = 1;
        boot.screenSize = std::pair{540, 960};
        GameBoot game(assets, std::move(boot));
        engine::Engine& engine = game.engine();
        std::istringstream script(kScript);
        std::ostringstream out, err;
        ScriptRunner runner(engine, script, out, err);
        if (!runner.ReadAhead()) {
            problem = err.str();
            break;
        }
        // The first frames load the main scene: start-up, not play.
        for (int i = 0; i < 3 && runner.BeforeFrame(); ++i) engine.RunFrame(1.0 / 60);
        while (runner.BeforeFrame()) {
            const double start = ThreadCpuMs();
            engine.RunFrame(1.0 / 60);
            const double spent = ThreadCpuMs() - start;
            worst = std::max(worst, spent);
            total += spent;
            ++frames;
        }
        if (runner.status() != 0) {
            problem = err.str();
            break;
        }
    }
    engine::Log::SetEnabled(true);
    if (!problem.empty()) {
        state.SkipWithError(("the script failed: " + problem).c_str());
        return;
    }
    state.counters["worst_frame_ms"] = worst;
    state.counters["mean_frame_ms"] = total / static_cast<double>(std::max<int64_t>(frames, 1));
    state.counters["frames"] =
        static_cast<double>(frames) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_Frame_ScriptedRun)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
