/*
 * Turns an angle sweep plus a few extra shots into shares in percent for each level. MeasureLevels
 * sweeps first, then plays the hint, the angles beside it and, where something moves, releases
 * spread over one period. Those extra shots go to one PlayJobs call, with a parallel list saying
 * where each outcome belongs. MeasureSweep and MeasureReleases just count, and need the hint and
 * release outcomes filled in beforehand.
 */
#include "tools/solver/QualityReport.h"

#include <algorithm>
#include <cmath>

#include "tools/solver/SolverProgress.h"

namespace kelvadi::solver {
namespace {

double Percent(int count, int of) {
    return of > 0 ? 100.0 * count / of : 0;
}

// Degrees between two ranges; 0 when they touch or overlap.
float Gap(const WinningRange& a, const WinningRange& b) {
    // Ranges 10 to 12 and 15 to 20 are 15 - 12 = 3 apart; for overlapping ones both differences
    // are at most 0 and the 0 wins.
    return std::max({0.0f, a.from - b.to, b.from - a.to});
}

// The pull of a skip, as the game times it.
float PullSeconds(const std::optional<LevelHint>& hint) {
    return hint && hint->timeStart > 0 ? hint->timeStart : 0.5f;
}

}  // namespace

// Reads q's hint, hintAngle and step, so they must be set before the call.
void MeasureSweep(LevelQuality& q, const SweepResult& sweep) {
    q.starsTotal = sweep.starsTotal;
    q.ranges = sweep.ranges;
    q.angles = static_cast<int>(sweep.shots.size());
    q.motionPeriod = sweep.motionPeriod;

    // The hint's range: of the hint's own stars, holding the hint (between
    // two swept angles, the range that reaches within half a step of it).
    q.hintRange.reset();
    if (q.hint.win) {
        // With a step of 0.5, a hint at 10.3 still belongs to a range starting at 10.5; the small
        // extra absorbs float rounding.
        const float slack = q.step / 2 + 1e-4f;
        for (const WinningRange& r : q.ranges)
            if (r.stars == q.hint.stars && q.hintAngle >= r.from - slack &&
                q.hintAngle <= r.to + slack)
                q.hintRange = r;
    }
    // Without a range, the hint's own angle stands in as a range of no width, so distances can
    // still be measured.
    const WinningRange near = q.hintRange.value_or(WinningRange{q.hintAngle, q.hintAngle, 0});

    int wins = 0, threeStars = 0, far = 0;
    q.flatWins = q.longFlights = q.slowWins = q.neverEnding = 0;
    for (const ShotOutcome& s : sweep.shots) {
        // Counted before the win test, which skips the shots that did not win.
        if (s.none) ++q.neverEnding;
        if (!s.win) continue;
        ++wins;
        if (s.stars == q.starsTotal) ++threeStars;
        if (std::fabs(s.angle) >= kFlatDegrees - 1e-4f) ++q.flatWins;
        if (s.flightTime > kLongFlightSeconds) ++q.longFlights;
        if (s.flightTime > kSlowWinSeconds) ++q.slowWins;
    }
    // Far wins are counted by runs of consecutive winning angles, whatever
    // their stars: a run that reaches the hint's range is one aim away from it.
    for (size_t i = 0; i < sweep.shots.size();) {
        if (!sweep.shots[i].win) {
            ++i;
            continue;
        }
        // i and k bound the run, both inclusive. A run counts as far or near as a whole; it is not
        // split.
        size_t k = i;
        while (k + 1 < sweep.shots.size() && sweep.shots[k + 1].win) ++k;
        const WinningRange run{sweep.shots[i].angle, sweep.shots[k].angle, 0};
        if (Gap(run, near) > kFarDegrees) far += static_cast<int>(k - i + 1);
        i = k + 1;
    }
    q.winPct = Percent(wins, q.angles);
    q.threeStarPct = Percent(threeStars, q.angles);
    q.farPct = Percent(far, q.angles);
    // Each win lies in exactly one run, so near and far add up to the win share: of 200 angles, 30
    // near and 10 far wins give 15, 5 and 20 percent.
    q.nearPct = Percent(wins - far, q.angles);
    q.flatPct = Percent(q.flatWins, q.angles);
    q.longPct = Percent(q.longFlights, q.angles);
    q.slowPct = Percent(q.slowWins, q.angles);
    q.neverPct = Percent(q.neverEnding, q.angles);
}

void MeasureReleases(LevelQuality& q) {
    if (q.releases.empty()) {
        // No value, as opposed to 0 percent, means that there was no release to judge.
        q.releasePct.reset();
        return;
    }
    int good = 0;
    for (const ReleaseMoment& m : q.releases)
        if (m.outcome.win && m.outcome.stars == m.outcome.starsTotal) ++good;
    q.releasePct = Percent(good, static_cast<int>(q.releases.size()));
}

std::vector<LevelQuality> MeasureLevels(const std::vector<LevelToSweep>& levels,
                                        const std::vector<std::optional<LevelHint>>& hints,
                                        const QualityOptions& options) {
    const std::vector<SweepResult> sweeps = SweepLevels(levels, options.sweep);
    std::vector<LevelQuality> report(levels.size());

    // The hint as a skip, the angles beside it, and its release moments.
    struct Played {
        size_t level;
        enum { Hint, Below, Above, Release } what;
        // An index rather than a pointer, because q.releases still grows while jobs are added.
        size_t moment = 0;
    };
    std::vector<ShotJob> jobs;
    std::vector<Played> played;
    for (size_t l = 0; l < levels.size(); ++l) {
        LevelQuality& q = report[l];
        const SweepResult& s = sweeps[l];
        q.file = s.file;
        q.level = s.level;
        q.step = options.sweep.step;
        q.margin = options.margin;
        q.error = s.error;
        if (!q.error.empty()) continue;
        q.hintFromData = l < hints.size() && hints[l].has_value();
        if (!q.hintFromData && !s.solved) {
            // Measured here, since no outcome will follow; the last loop then skips the level by
            // its count of angles.
            MeasureSweep(q, s);
            continue;  // no hint to play: nothing wins
        }
        q.hintAngle = q.hintFromData ? hints[l]->angle : s.hintAngle;
        q.motionPeriod = s.motionPeriod;
        jobs.push_back({l, ShotJob::Kind::AsSkip, q.hintAngle});
        // jobs and played grow in step, so one index fits both and the outcomes; every push needs
        // its partner.
        played.push_back({l, Played::Hint});
        jobs.push_back({l, ShotJob::Kind::Shot, q.hintAngle - q.margin});
        played.push_back({l, Played::Below});
        jobs.push_back({l, ShotJob::Kind::Shot, q.hintAngle + q.margin});
        played.push_back({l, Played::Above});
        if (q.motionPeriod > 0) {
            const float pull = PullSeconds(l < hints.size() ? hints[l] : std::nullopt);
            for (int k = 0; k < kReleaseMoments; ++k) {
                ReleaseMoment m;
                // k stays below kReleaseMoments, so the moments divide one period without its end,
                // which is the same phase as 0. With a period of 2 s and a pull of 0.5 s, moment 0
                // is played at 2 s.
                m.at = q.motionPeriod * static_cast<float>(k) / kReleaseMoments;
                // A moment before the pull can end is played a period later:
                // the level is then in the same phase.
                m.played = m.at;
                while (m.played + 1e-4f < pull) m.played += q.motionPeriod;
                q.releases.push_back(m);
                ShotJob job{l, ShotJob::Kind::Shot, q.hintAngle};
                job.releaseAt = m.played;
                jobs.push_back(job);
                played.push_back({l, Played::Release, q.releases.size() - 1});
            }
        }
    }
    std::unique_ptr<SolverProgress> progress;
    if (options.sweep.progress)
        progress = SolverProgress::Of("hints and release moments", levels, jobs);
    const JobsResult outcomes = PlayJobs(levels, jobs, options.sweep.jobs, progress.get());
    for (size_t i = 0; i < jobs.size(); ++i) {
        LevelQuality& q = report[played[i].level];
        // A level that fails here keeps its error and is left out of the measuring below.
        if (q.error.empty()) q.error = outcomes.levelErrors[played[i].level];
        const JobOutcome& o = outcomes.outcomes[i];
        switch (played[i].what) {
            case Played::Hint:
                q.hint = o;
                break;
            case Played::Below:
                q.below = o;
                break;
            case Played::Above:
                q.above = o;
                break;
            case Played::Release:
                q.releases[played[i].moment].outcome = o;
                break;
        }
    }
    for (size_t l = 0; l < levels.size(); ++l) {
        LevelQuality& q = report[l];
        if (!q.error.empty() || q.angles > 0) continue;
        // Has to wait until now: finding the hint's range depends on the outcome stored in q.hint
        // above.
        MeasureSweep(q, sweeps[l]);
        MeasureReleases(q);
    }
    return report;
}

}  // namespace kelvadi::solver
