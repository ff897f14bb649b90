// The cost of starting the game headless and ending it after its first
// frame, as a process, against starting a process that only loads the same
// libraries. vs_bare is the ratio of the two wall times, measured in the
// same run.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// Runs `argv` to its end; false when it could not start or failed.
bool RunToEnd(const std::vector<std::string>& argv) {
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, args[0], &quiet, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&quiet);
    if (spawned != 0) return false;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

double SecondsPerRun(const std::vector<std::string>& argv, int runs) {
    const auto start = Clock::now();
    for (int i = 0; i < runs; ++i) RunToEnd(argv);
    return std::chrono::duration<double>(Clock::now() - start).count() / runs;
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
    int runs = 0;
    double spent = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        RunToEnd(game);
        spent += std::chrono::duration<double>(Clock::now() - start).count();
        ++runs;
    }
    state.counters["vs_bare"] = spent / runs / SecondsPerRun(bare, std::max(runs, 20));
}
// Most of a start is another process: timed by the clock on the wall.
BENCHMARK(BM_Startup_Headless)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
