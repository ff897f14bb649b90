/*
 * Plays every level at a fixed row of angles and turns the wins into ranges and one hint angle per
 * level. SweepLevels runs two passes through PlayJobs: all the angles first, then each solved
 * level's hint again as a skip. FindRanges sits between them, because the second pass needs the
 * hint it picks. Outcomes are matched to levels by their position in the job list, so the order in
 * which jobs are added matters.
 */
#include "tools/solver/AngleSweep.h"

#include <algorithm>
#include <cmath>

#include "tools/solver/SolverProgress.h"

namespace kelvadi::solver {

std::vector<float> SweepAngles(const SweepOptions& options) {
    std::vector<float> angles;
    for (int i = 0;; ++i) {
        // Each angle is computed from its index, so rounding errors do not add up along the sweep.
        // The small allowance keeps the end angle in when it lands a hair above `to`. The step
        // must be positive, or the loop would not end.
        const float a = options.from + options.step * static_cast<float>(i);
        if (a > options.to + 1e-4f) break;
        angles.push_back(std::round(a * 1000.0f) / 1000.0f);
    }
    return angles;
}

// Needs the shots in rising angle order. A range is a run of wins with equal stars, one step
// apart; a loss, a change of stars or a missing angle ends it.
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
    // More stars beat a wider range, width decides between equal stars, and on a full tie the
    // first range is kept.
    const auto best =
        std::max_element(result.ranges.begin(), result.ranges.end(),
                         [](const WinningRange& a, const WinningRange& b) {
                             return a.stars != b.stars ? a.stars < b.stars : a.Width() < b.Width();
                         });
    // The played angle nearest the range's centre: between two played
    // angles nothing is known (level 25's -10..10 range has its centre in a
    // gap that loses), and a hint is only as good as the shot that proved it.
    float hint = best->from;
    // On a tie the lower angle stays: for wins at 10, 11, 12 and 13 the centre is 11.5, and 12 is
    // no nearer than 11.
    for (const ShotOutcome& s : result.shots)
        if (s.angle >= best->from && s.angle <= best->to &&
            std::fabs(s.angle - best->Centre()) < std::fabs(hint - best->Centre()))
            hint = s.angle;
    result.hintAngle = hint;
}

std::vector<SweepResult> SweepLevels(const std::vector<LevelToSweep>& levels,
                                     const SweepOptions& options) {
    const std::vector<float> angles = SweepAngles(options);
    std::vector<SweepResult> results(levels.size());
    std::vector<ShotJob> jobs;
    for (size_t l = 0; l < levels.size(); ++l) {
        results[l].file = levels[l].file;
        results[l].level = levels[l].level;
        for (const float a : angles) jobs.push_back({l, ShotJob::Kind::Shot, a});
    }
    auto progress = [&](const char* what, const std::vector<ShotJob>& list) {
        return options.progress ? SolverProgress::Of(what, levels, list) : nullptr;
    };
    // The progress object is a temporary that lives until this statement ends, so its pointer
    // holds for the whole call.
    const JobsResult played = PlayJobs(levels, jobs, options.jobs, progress("sweep", jobs).get());

    std::vector<ShotJob> skips;
    for (size_t l = 0; l < levels.size(); ++l) {
        SweepResult& r = results[l];
        r.error = played.levelErrors[l];
        if (!r.error.empty()) continue;
        for (size_t a = 0; a < angles.size(); ++a) {
            // Jobs were added level by level: with 3 angles, the second angle of the second level
            // is outcome 1 * 3 + 1 = 4.
            const JobOutcome& o = played.outcomes[l * angles.size() + a];
            r.shots.push_back({angles[a], o.win, o.stars, o.none, o.flightTime});
            r.motionPeriod = std::max(r.motionPeriod, o.motionPeriod);
            if (o.none) ++r.undecided;
            r.starsTotal = o.starsTotal;
        }
        FindRanges(r, options.step);
        if (r.solved) skips.push_back({l, ShotJob::Kind::AsSkip, r.hintAngle});
    }
    const JobsResult skipped =
        PlayJobs(levels, skips, options.jobs, progress("hints as skips", skips).get());
    for (size_t i = 0; i < skips.size(); ++i) {
        SweepResult& r = results[skips[i].level];
        // Just levels without an error got a skip job, so no earlier message is lost. If the skip
        // fails, the ranges stay and `skip` is not set.
        r.error = skipped.levelErrors[skips[i].level];
        const JobOutcome& o = skipped.outcomes[i];
        if (r.error.empty())
            r.skip = ShotOutcome{r.hintAngle, o.win, o.stars, o.none, o.flightTime};
    }
    return results;
}

}  // namespace kelvadi::solver
