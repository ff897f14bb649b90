#include "tools/solver/AngleSweep.h"

#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <thread>

#include "app/ShotSession.h"

namespace kelvadi::solver {
namespace {

// What the workers share with the sweeping process: a work counter, one
// slot per shot and one error text per level, in memory mapped shared before
// the fork (the atomics are lock-free, so they hold across processes).
struct Slot {
    std::atomic<int> state{0};  // 0 not played, 1 played
    int win = 0;
    int stars = 0;
    int starsTotal = 0;
};
struct LevelFailure {
    std::atomic<int> failed{0};
    char text[1024] = {};
};
struct Shared {
    std::atomic<size_t> next{0};
    size_t shotCount = 0;
    Slot* slots = nullptr;
    LevelFailure* failures = nullptr;
};
static_assert(std::atomic<int>::is_always_lock_free && std::atomic<size_t>::is_always_lock_free);

template <typename T>
T* MapShared(size_t count) {
    void* memory = mmap(nullptr, sizeof(T) * count, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED) return nullptr;
    T* items = static_cast<T*>(memory);
    for (size_t i = 0; i < count; ++i) new (&items[i]) T();
    return items;
}
template <typename T>
void Unmap(T* items, size_t count) {
    if (items) munmap(items, sizeof(T) * count);
}

// Plays shots off the shared counter until none is left; shots of a level
// that failed are skipped. Each level keeps one session (its templates stay
// loaded between shots).
void Work(Shared& shared, const std::vector<LevelToSweep>& levels, const std::vector<float>& angles) {
    std::map<size_t, std::unique_ptr<ShotSession>> sessions;
    for (size_t i; (i = shared.next++) < shared.shotCount;) {
        const size_t level = i / angles.size();
        LevelFailure& failure = shared.failures[level];
        if (failure.failed.load()) continue;
        auto& session = sessions[level];
        if (!session) session = std::make_unique<ShotSession>(levels[level].file, levels[level].level);
        std::string error;
        const auto result = session->Play(angles[i % angles.size()], 1, error);
        if (!result) {
            if (failure.failed.exchange(1) == 0) std::snprintf(failure.text, sizeof failure.text, "%s", error.c_str());
            continue;
        }
        Slot& slot = shared.slots[i];
        slot.win = result->verdict == "win";
        slot.stars = result->stars;
        slot.starsTotal = result->starsTotal;
        slot.state.store(1);
    }
}

}  // namespace

std::vector<float> SweepAngles(const SweepOptions& options) {
    std::vector<float> angles;
    for (int i = 0;; ++i) {
        const float a = options.from + options.step * static_cast<float>(i);
        if (a > options.to + 1e-4f) break;
        angles.push_back(std::round(a * 1000.0f) / 1000.0f);
    }
    return angles;
}

void FindRanges(SweepResult& result, float step) {
    result.ranges.clear();
    for (size_t i = 0; i < result.shots.size();) {
        if (!result.shots[i].win) {
            ++i;
            continue;
        }
        WinningRange r{result.shots[i].angle, result.shots[i].angle, result.shots[i].stars};
        size_t k = i + 1;
        while (k < result.shots.size() && result.shots[k].win && result.shots[k].stars == r.stars &&
               std::fabs(result.shots[k].angle - result.shots[k - 1].angle - step) < step * 0.01f) {
            r.to = result.shots[k].angle;
            ++k;
        }
        result.ranges.push_back(r);
        i = k;
    }
    result.solved = !result.ranges.empty();
    if (!result.solved) return;
    const auto best = std::max_element(result.ranges.begin(), result.ranges.end(),
                                       [](const WinningRange& a, const WinningRange& b) {
                                           return a.stars != b.stars ? a.stars < b.stars : a.Width() < b.Width();
                                       });
    result.hintAngle = best->Centre();
}

std::vector<SweepResult> SweepLevels(const std::vector<LevelToSweep>& levels, const SweepOptions& options) {
    const std::vector<float> angles = SweepAngles(options);
    std::vector<SweepResult> results(levels.size());
    for (size_t l = 0; l < levels.size(); ++l) {
        results[l].file = levels[l].file;
        results[l].level = levels[l].level;
    }
    if (levels.empty() || angles.empty()) return results;

    const size_t shotCount = levels.size() * angles.size();
    Shared* shared = MapShared<Shared>(1);
    Slot* slots = MapShared<Slot>(shotCount);
    LevelFailure* failures = MapShared<LevelFailure>(levels.size());
    struct Unmapper {
        Shared* shared;
        Slot* slots;
        LevelFailure* failures;
        size_t shots, levels;
        ~Unmapper() {
            Unmap(shared, 1);
            Unmap(slots, shots);
            Unmap(failures, levels);
        }
    } unmapper{shared, slots, failures, shotCount, levels.size()};
    if (!shared || !slots || !failures) {
        for (auto& r : results) r.error = "no memory for the sweep";
        return results;
    }
    shared->shotCount = shotCount;
    shared->slots = slots;
    shared->failures = failures;

    const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    const int jobs = std::min<int>(options.jobs > 0 ? options.jobs : cores, static_cast<int>(shotCount));
    if (jobs <= 1) {
        Work(*shared, levels, angles);
    } else {
        std::vector<pid_t> workers;
        for (int w = 0; w < jobs; ++w) {
            const pid_t pid = fork();
            if (pid == 0) {
                Work(*shared, levels, angles);
                _exit(0);
            }
            if (pid > 0) workers.push_back(pid);
        }
        // Should no worker start, the shots are played here.
        if (workers.empty()) Work(*shared, levels, angles);
        for (const pid_t pid : workers) {
            int status = 0;
            waitpid(pid, &status, 0);
        }
    }

    for (size_t l = 0; l < levels.size(); ++l) {
        SweepResult& r = results[l];
        if (failures[l].failed.load()) {
            r.error = failures[l].text;
            continue;
        }
        for (size_t a = 0; a < angles.size(); ++a) {
            const Slot& slot = slots[l * angles.size() + a];
            if (slot.state.load() != 1) {
                r.error = "a worker stopped before playing every shot";
                break;
            }
            r.shots.push_back({angles[a], slot.win != 0, slot.stars});
            r.starsTotal = slot.starsTotal;
        }
        if (!r.error.empty()) continue;
        FindRanges(r, options.step);
        if (!r.solved) continue;
        ShotSession session(r.file, r.level);
        std::string error;
        if (const auto skip = session.PlayAsSkip(r.hintAngle, error)) {
            r.skip = ShotOutcome{r.hintAngle, skip->verdict == "win", skip->stars};
        } else {
            r.error = error;
        }
    }
    return results;
}

}  // namespace kelvadi::solver
