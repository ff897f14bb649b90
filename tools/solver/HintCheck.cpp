/*
 * Plays each level's hint, then the two angles beside it, and turns the outcomes into one problem
 * text per level. The second batch is built from the angles the first one reports, so the two
 * PlayJobs calls cannot be merged. Results are matched to levels by position, which makes the
 * order in which jobs are pushed matter.
 */
#include "tools/solver/HintCheck.h"

#include <fmt/format.h>

#include "tools/solver/SolverProgress.h"

namespace kelvadi::solver {
namespace {

const char* Verdict(const JobOutcome& o) {
    return o.win ? "win" : o.none ? "none (time ran out)" : "lose";
}

// Returns the first failure in this order: unplayable, hint not winning, stars missed, then the
// lower and the upper neighbour.
std::string ProblemOf(const HintCheck& c) {
    if (!c.error.empty()) return fmt::format("level {}: {}", c.level, c.error);
    if (!c.hint.win)
        return fmt::format("level {}: its hint {} does not win: {}", c.level, c.hint.angle,
                           Verdict(c.hint));
    if (c.hint.stars != c.hint.starsTotal)
        return fmt::format("level {}: its hint {} wins with {} of its {} stars", c.level,
                           c.hint.angle, c.hint.stars, c.hint.starsTotal);
    for (const JobOutcome* o : {&c.below, &c.above})
        if (!o->win)
            return fmt::format("level {}: the hint {} wins but {} does not: {}", c.level,
                               c.hint.angle, o->angle, Verdict(*o));
    return {};
}

}  // namespace

std::vector<HintCheck> CheckHints(const std::vector<LevelToSweep>& levels, float margin,
                                  int workers, bool progress) {
    auto progressOf = [&](const char* what, const std::vector<ShotJob>& list) {
        return progress ? SolverProgress::Of(what, levels, list) : nullptr;
    };
    std::vector<HintCheck> checks(levels.size());
    std::vector<ShotJob> hints;
    for (size_t l = 0; l < levels.size(); ++l) {
        checks[l].file = levels[l].file;
        checks[l].level = levels[l].level;
        checks[l].margin = margin;
        // One job per level, so job index and level index agree when the outcomes are read.
        hints.push_back({l, ShotJob::Kind::Hint, 0});
    }
    const JobsResult played = PlayJobs(levels, hints, workers, progressOf("hints", hints).get());
    std::vector<ShotJob> beside;
    for (size_t l = 0; l < levels.size(); ++l) {
        checks[l].error = played.levelErrors[l];
        checks[l].hint = played.outcomes[l];
        // An unplayable level adds no neighbours, so positions in `beside` need not follow those
        // in `levels`.
        if (!checks[l].error.empty()) continue;
        beside.push_back({l, ShotJob::Kind::Shot, checks[l].hint.angle - margin});
        beside.push_back({l, ShotJob::Kind::Shot, checks[l].hint.angle + margin});
    }
    const JobsResult near =
        PlayJobs(levels, beside, workers, progressOf("angles beside", beside).get());
    // Jobs come in pairs, below then above; their `level` is an index into `levels`, not the
    // level's number.
    for (size_t i = 0; i < beside.size(); i += 2) {
        HintCheck& c = checks[beside[i].level];
        c.error = near.levelErrors[beside[i].level];
        c.below = near.outcomes[i];
        c.above = near.outcomes[i + 1];
    }
    for (HintCheck& c : checks) c.problem = ProblemOf(c);
    return checks;
}

}  // namespace kelvadi::solver
