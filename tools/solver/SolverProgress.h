#pragma once
// The solver's progress on standard error: a bar redrawn in place when
// standard error is a terminal, otherwise one line per level as its shots
// are all played (a log or a CI job reads those).
#include <cstddef>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "tools/solver/ShotWorkers.h"

namespace kelvadi::solver {

class SolverProgress {
  public:
    // `what` names the phase ("sweep", "skips", ...); `levels` are the level
    // numbers of the level list, `jobs` the shots each has to play.
    SolverProgress(std::string what, std::vector<int> levels, std::vector<size_t> jobs,
                   std::FILE* out = stderr);
    // The progress of playing `jobs` over `levels`.
    static std::unique_ptr<SolverProgress> Of(std::string what,
                                              const std::vector<LevelToSweep>& levels,
                                              const std::vector<ShotJob>& jobs);
    ~SolverProgress();
    SolverProgress(const SolverProgress&) = delete;
    SolverProgress& operator=(const SolverProgress&) = delete;

    // The shots played so far, per level.
    void Update(const std::vector<size_t>& played);

    // Whether `out` is a terminal (a bar) or not (lines).
    bool bar() const { return m_bar; }

  private:
    std::string m_what;
    std::vector<int> m_levels;
    std::vector<size_t> m_jobs;
    std::vector<bool> m_reported;
    std::FILE* m_out;
    bool m_bar = false;
    int m_lastPermille = -1;
    size_t m_total = 0;
};

}  // namespace kelvadi::solver
