// The cost of starting the game headless and ending it after its first
// frame, as a process, against starting a process that only loads the same
// libraries. vs_bare is the ratio of the two CPU times (user and system, as
// the kernel accounts them to the child), measured in the same run: on a
// shared machine the wall clock mostly measures who else holds the core.
// vs_bare_wall, the ratio of the wall times, is kept beside it.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

struct RunCost {
    double wall = 0;
    double cpu = 0;
};

double Seconds(const timeval& t) {
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6;
}

// Runs `argv` to its end, adding what it cost to `cost`; false when it could
// not start or failed.
bool RunToEnd(const std::vector<std::string>& argv, RunCost* cost = nullptr) {
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    const auto start = Clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, args[0], &quiet, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&quiet);
    if (spawned != 0) return false;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid) return false;
    if (cost) {
        cost->wall += std::chrono::duration<double>(Clock::now() - start).count();
        cost->cpu += Seconds(usage.ru_utime) + Seconds(usage.ru_stime);
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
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
