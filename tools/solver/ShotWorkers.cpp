#include "tools/solver/ShotWorkers.h"

#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <thread>
#include <tuple>
#include <utility>

#include "app/GameAssets.h"
#include "app/ShotSession.h"
#include "data/DataHint.h"
#include "tools/solver/SolverProgress.h"

namespace kelvadi::solver {
namespace {

// What the workers share with the parent: a work counter, one slot per job
// and one error text per level, in memory mapped shared before the fork
// (the atomics are lock-free, so they hold across processes).
struct Slot {
    std::atomic<int> state{0};  // 0 not played, 1 played, 2 skipped (its level failed)
    JobOutcome outcome;
};
struct LevelFailure {
    std::atomic<int> failed{0};
    char text[1024] = {};
};
struct Shared {
    std::atomic<size_t> next{0};
};
static_assert(std::atomic<int>::is_always_lock_free && std::atomic<size_t>::is_always_lock_free);

template <typename T>
class SharedArray {
  public:
    explicit SharedArray(size_t count) : m_count(std::max<size_t>(count, 1)) {
        void* memory = mmap(nullptr, sizeof(T) * m_count, PROT_READ | PROT_WRITE,
                            MAP_SHARED | MAP_ANONYMOUS, -1, 0);
        if (memory == MAP_FAILED) return;
        m_items = static_cast<T*>(memory);
        for (size_t i = 0; i < m_count; ++i) new (&m_items[i]) T();
    }
    ~SharedArray() {
        if (m_items) munmap(m_items, sizeof(T) * m_count);
    }
    SharedArray(const SharedArray&) = delete;
    SharedArray& operator=(const SharedArray&) = delete;
    explicit operator bool() const { return m_items != nullptr; }
    T& operator[](size_t i) { return m_items[i]; }

  private:
    size_t m_count;
    T* m_items = nullptr;
};

// Plays job `i` into its slot; a level whose job could not be played is
// marked failed, and its jobs are skipped from then on.
template <typename SessionOf>
void PlayJob(size_t i, SharedArray<Slot>& slots, SharedArray<LevelFailure>& failures,
             const std::vector<ShotJob>& jobs, SessionOf&& sessionOf) {
    const ShotJob& job = jobs[i];
    LevelFailure& failure = failures[job.level];
    if (failure.failed.load()) {
        slots[i].state.store(2);
        return;
    }
    ShotSession& session = sessionOf(job.level);
    std::string error;
    std::optional<ShotResult> result;
    switch (job.kind) {
        case ShotJob::Kind::Shot:
            result = job.releaseAt >= 0 ? session.PlayReleasedAt(job.angle, job.releaseAt, error)
                                        : session.Play(job.angle, 1, error);
            break;
        case ShotJob::Kind::AsSkip:
            result = session.PlayAsSkip(job.angle, error);
            break;
        case ShotJob::Kind::Hint:
            result = session.PlayHint(error);
            break;
    }
    if (!result) {
        if (failure.failed.exchange(1) == 0)
            std::snprintf(failure.text, sizeof failure.text, "%s", error.c_str());
        slots[i].state.store(2);
        return;
    }
    JobOutcome& out = slots[i].outcome;
    out.played = true;
    out.win = result->verdict == "win";
    out.none = result->verdict == "none";
    out.stars = result->stars;
    out.starsTotal = result->starsTotal;
    out.angle = result->angle;
    out.flightTime = static_cast<float>(result->flightTime);
    out.releaseTime = static_cast<float>(result->releaseTime);
    out.motionPeriod = static_cast<float>(result->motionPeriod);
    slots[i].state.store(1);
}

// The next run of jobs for a worker to play: big while much is left, so
// that a worker plays a level's shots one after another on the game it
// keeps (a game built for a level costs as much as dozens of its shots),
// and smaller towards the end, so that the workers finish together. Never
// below a floor that keeps the last runs worth their game (at most 128
// jobs, a few for a short list, so that every worker still gets some).
// Empty when every job is taken.
std::pair<size_t, size_t> TakeRun(Shared& shared, size_t jobCount, int workers) {
    const size_t share = 2 * static_cast<size_t>(std::max(workers, 1));
    const size_t floor = std::clamp<size_t>(jobCount / (4 * share), 1, 128);
    size_t begin = shared.next.load();
    size_t end = begin;
    do {
        if (begin >= jobCount) return {jobCount, jobCount};
        const size_t left = jobCount - begin;
        end = begin + std::min(left, std::max(floor, left / share));
    } while (!shared.next.compare_exchange_weak(begin, end));
    return {begin, end};
}

// Plays jobs off the shared counter until none is left; jobs of a level that
// failed are skipped. Each level keeps one session (its game kept between
// shots), and the sessions of levels played with the same data files share
// them (their templates are read once).
void Work(Shared& shared, SharedArray<Slot>& slots, SharedArray<LevelFailure>& failures,
          const std::vector<LevelToSweep>& levels, const std::vector<ShotJob>& jobs, int workers,
          const std::function<void()>& afterJob = {}) {
    std::map<size_t, std::unique_ptr<ShotSession>> sessions;
    std::map<std::pair<std::filesystem::path, std::filesystem::path>, std::shared_ptr<GameAssets>>
        assets;
    auto sessionOf = [&](size_t level) -> ShotSession& {
        auto& session = sessions[level];
        if (session) return *session;
        const LevelToSweep& l = levels[level];
        auto& data = assets[{l.assets, l.hints}];
        if (!data) {
            data = std::make_shared<GameAssets>(l.assets);
            if (!l.hints.empty()) data->MapFile(DataHint::kResourcePath, l.hints);
        }
        session = std::make_unique<ShotSession>(l.file, l.level, data);
        return *session;
    };
    for (auto [run, runEnd] = TakeRun(shared, jobs.size(), workers); run < runEnd;
         std::tie(run, runEnd) = TakeRun(shared, jobs.size(), workers))
        for (size_t i = run; i < runEnd; ++i) {
            PlayJob(i, slots, failures, jobs, sessionOf);
            if (afterJob) afterJob();
        }
}
// The shots of each level played (or skipped) so far.
std::vector<size_t> PlayedPerLevel(SharedArray<Slot>& slots, const std::vector<ShotJob>& jobs,
                                   size_t levelCount) {
    std::vector<size_t> played(levelCount, 0);
    for (size_t i = 0; i < jobs.size(); ++i)
        if (slots[i].state.load() != 0) ++played[jobs[i].level];
    return played;
}

}  // namespace

JobsResult PlayJobs(const std::vector<LevelToSweep>& levels, const std::vector<ShotJob>& jobs,
                    int workers, SolverProgress* progress) {
    JobsResult result;
    result.outcomes.resize(jobs.size());
    result.levelErrors.resize(levels.size());
    if (jobs.empty()) return result;
    SharedArray<Shared> shared(1);
    SharedArray<Slot> slots(jobs.size());
    SharedArray<LevelFailure> failures(levels.size());
    if (!shared || !slots || !failures) {
        for (auto& e : result.levelErrors) e = "no memory for the shots";
        return result;
    }

    const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    const int count = std::min<int>(workers > 0 ? workers : cores, static_cast<int>(jobs.size()));
    auto report = [&] {
        if (progress) progress->Update(PlayedPerLevel(slots, jobs, levels.size()));
    };
    if (count <= 1) {
        Work(shared[0], slots, failures, levels, jobs, 1, report);
    } else {
        std::vector<pid_t> pids;
        for (int w = 0; w < count; ++w) {
            const pid_t pid = fork();
            if (pid == 0) {
                Work(shared[0], slots, failures, levels, jobs, count);
                _exit(0);
            }
            if (pid > 0) pids.push_back(pid);
        }
        // Should no worker start, the shots are played here.
        if (pids.empty()) Work(shared[0], slots, failures, levels, jobs, 1, report);
        // Waits for the workers, telling the progress what they played.
        size_t running = pids.size();
        while (running > 0) {
            int status = 0;
            const pid_t done = waitpid(-1, &status, WNOHANG);
            if (done > 0 && std::find(pids.begin(), pids.end(), done) != pids.end()) {
                --running;
                continue;
            }
            if (done < 0) break;  // no child left to wait for
            report();
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    }
    report();

    for (size_t l = 0; l < levels.size(); ++l)
        if (failures[l].failed.load()) result.levelErrors[l] = failures[l].text;
    for (size_t i = 0; i < jobs.size(); ++i) {
        if (slots[i].state.load() == 1) {
            result.outcomes[i] = slots[i].outcome;
        } else if (result.levelErrors[jobs[i].level].empty()) {
            result.levelErrors[jobs[i].level] = "a worker stopped before playing every shot";
        }
    }
    return result;
}

}  // namespace kelvadi::solver
