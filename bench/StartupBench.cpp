// The cost of starting the game headless and ending it after its first
// frame, as a process, against starting a process that only loads the same
// libraries. vs_bare is the ratio of the two CPU times (user and system, as
// the kernel accounts them to the child), measured in the same run: on a
// shared machine the wall clock mostly measures who else holds the core.
// vs_bare_wall, the ratio of the wall times, is kept beside it.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "ChildRun.h"

namespace {

struct RunCost {
    double wall = 0;
    double cpu = 0;
};

// Runs `argv` to its end, adding what it cost to `cost`; false when it could
// not start or failed.
bool RunToEnd(const std::vector<std::string>& argv, RunCost* cost = nullptr) {
    const ChildRun run = RunChild(argv);
    if (cost) {
        cost->wall += run.wallSeconds;
        cost->cpu += run.cpuSeconds;
    }
    return run.ok;
}

void BM_Startup_Headless(benchmark::State& state) {
    // Headless runs never open a window or a sound device; the caller's
    // environment (the test set-up points XDG at a scratch folder) is kept.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const std::vector<std::string> game = {KELVADI_GAME_PROGRAM, "--headless", "--frames", "1",
                                           "--no-log"};
    const std::vector<std::string> bare = {KELVADI_BARE_START_PROGRAM};
    if (!RunToEnd(game) || !RunToEnd(bare)) {
        state.SkipWithError("a program did not start or failed");
        return;
    }
    // Each start of the game is paired with starts of the bare program right
    // after it, so both see the machine in the same state: a load that comes
    // and goes moves both sides of the ratio, not one.
    constexpr int kBarePerGame = 3;
    int runs = 0;
    RunCost spent;
    RunCost floor;
    for (auto _ : state) {
        RunToEnd(game, &spent);
        state.PauseTiming();
        for (int i = 0; i < kBarePerGame; ++i) RunToEnd(bare, &floor);
        state.ResumeTiming();
        ++runs;
    }
    const int bareRuns = runs * kBarePerGame;
    state.counters["vs_bare"] = (spent.cpu / runs) / (floor.cpu / bareRuns);
    state.counters["vs_bare_wall"] = (spent.wall / runs) / (floor.wall / bareRuns);
    state.counters["cpu_ms"] = spent.cpu / runs * 1e3;
    state.counters["bare_cpu_ms"] = floor.cpu / bareRuns * 1e3;
}
// Most of a start is another process: timed by the clock on the wall.
BENCHMARK(BM_Startup_Headless)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
