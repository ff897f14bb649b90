/*
 * Turns running per-level totals of played shots into progress output. Of tallies the jobs per
 * level, and the constructor sums them into the total that Update measures against. Update
 * remembers what it last showed, so repeated calls with little change print nothing. The
 * destructor ends a drawn bar's line.
 */
#include "tools/solver/SolverProgress.h"

#include <unistd.h>

#include <numeric>

namespace kelvadi::solver {

// m_reported and m_total read the members, which are declared earlier and so already filled,
// because the parameters have been moved from.
SolverProgress::SolverProgress(std::string what, std::vector<int> levels, std::vector<size_t> jobs,
                               std::FILE* out)
    : m_what(std::move(what)),
      m_levels(std::move(levels)),
      m_jobs(std::move(jobs)),
      m_reported(m_levels.size(), false),
      m_out(out),
      m_bar(out && isatty(fileno(out)) == 1),
      m_total(std::accumulate(m_jobs.begin(), m_jobs.end(), size_t{0})) {}

std::unique_ptr<SolverProgress> SolverProgress::Of(std::string what,
                                                   const std::vector<LevelToSweep>& levels,
                                                   const std::vector<ShotJob>& jobs) {
    std::vector<int> numbers;
    for (const LevelToSweep& l : levels) numbers.push_back(l.level);
    std::vector<size_t> counts(levels.size(), 0);
    // A job's level is an index into `levels`, not a level number; indexes past the end are not
    // counted.
    for (const ShotJob& j : jobs)
        if (j.level < counts.size()) ++counts[j.level];
    return std::make_unique<SolverProgress>(std::move(what), std::move(numbers), std::move(counts));
}

SolverProgress::~SolverProgress() {
    if (m_bar && m_lastPermille >= 0) std::fputc('\n', m_out);
}

void SolverProgress::Update(const std::vector<size_t>& played) {
    if (!m_out || m_total == 0) return;
    if (m_bar) {
        const size_t done = std::accumulate(played.begin(), played.end(), size_t{0});
        // Rounds down, so 1999 of 2000 shots gives 999 and 39 of 40 cells; the bar fills only when
        // done reaches the total.
        const int permille = static_cast<int>(done * 1000 / m_total);
        if (permille == m_lastPermille) return;
        m_lastPermille = permille;
        constexpr int kWidth = 40;
        const int filled = permille * kWidth / 1000;
        std::fprintf(m_out, "\r%s [%s%s] %zu/%zu shots", m_what.c_str(),
                     std::string(static_cast<size_t>(filled), '#').c_str(),
                     std::string(static_cast<size_t>(kWidth - filled), '.').c_str(), done, m_total);
        std::fflush(m_out);
        return;
    }
    for (size_t l = 0; l < m_levels.size() && l < played.size(); ++l) {
        // Levels with no jobs get no line.
        if (m_reported[l] || m_jobs[l] == 0 || played[l] < m_jobs[l]) continue;
        m_reported[l] = true;
        std::fprintf(m_out, "%s: level %d done (%zu shots)\n", m_what.c_str(), m_levels[l],
                     m_jobs[l]);
        std::fflush(m_out);
    }
}

}  // namespace kelvadi::solver
