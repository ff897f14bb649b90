// Peak memory of the game binary as a process (its maximum resident set, as
// the kernel counts it), for 120 frames of the home screen: headless without
// drawing, headless drawing offscreen (SDL's software renderer, the picture
// written at the end), and in a window on SDL's offscreen video driver with
// the software renderer (drawing every frame as on a desktop without a GPU
// driver). Reported in MiB; bare_mib is a process that only loads the same
// libraries.
//
// A spawned process starts as a copy of this one, and the kernel counts this
// program's resident size into the child's peak: spawner_mib, this program's
// size when it spawns, is a floor under every figure. Run the benchmark by
// itself (--benchmark_filter=Memory_Peak) to keep that floor low.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ChildRun.h"

namespace {

// The peak resident set of `argv` run to its end, in MiB; a negative value
// when it could not start or failed.
double PeakMiB(const std::vector<std::string>& argv) {
    const ChildRun run = RunChild(argv);
    return run.ok ? run.peakMiB : -1;
}

// This process's resident size now, in MiB (0 when unknown).
double OwnResidentMiB() {
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmRSS:") {
            double kib = 0;
            status >> kib;
            return kib / 1024.0;
        }
        status.ignore(1 << 20, '\n');
    }
    return 0;
}

void BM_Memory_Peak(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const std::string picture =
        (std::filesystem::temp_directory_path() / "kelvadi-bench-peak.png").string();
    const std::vector<std::string> headless = {KELVADI_GAME_PROGRAM, "--headless", "--frames",
                                               "120", "--no-log"};
    std::vector<std::string> drawn = headless;
    drawn.insert(drawn.end(), {"--screenshot", picture});
    const std::vector<std::string> window = {KELVADI_GAME_PROGRAM, "--frames", "120", "--no-log"};
    double peakHeadless = 0, peakDrawn = 0, peakWindow = 0, bare = 0;
    for (auto _ : state) {
        peakHeadless = PeakMiB(headless);
        peakDrawn = PeakMiB(drawn);
        setenv("SDL_RENDER_DRIVER", "software", 1);
        peakWindow = PeakMiB(window);
        unsetenv("SDL_RENDER_DRIVER");
        bare = PeakMiB({KELVADI_BARE_START_PROGRAM});
    }
    std::error_code ignored;
    std::filesystem::remove(picture, ignored);
    if (peakHeadless < 0 || peakDrawn < 0 || peakWindow < 0 || bare < 0) {
        state.SkipWithError("a program did not start or failed");
        return;
    }
    state.counters["headless_mib"] = peakHeadless;
    state.counters["drawn_mib"] = peakDrawn;
    state.counters["window_mib"] = peakWindow;
    state.counters["bare_mib"] = bare;
    state.counters["spawner_mib"] = OwnResidentMiB();
}
BENCHMARK(BM_Memory_Peak)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
