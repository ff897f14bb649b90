/*
 * Checks one level's measures against fixed limits and collects a message for each one it misses.
 * A level that carries an error gives a single failure and none of its measures are looked at.
 * Otherwise the checks run one after another in a fixed order and one does not stop the next, so a
 * level can break several rules at once and its list keeps that order.
 */
#include "tools/solver/QualityRules.h"

#include <fmt/format.h>

#include "tools/solver/LevelSimilarity.h"

namespace kelvadi::solver {
namespace {

// Unplayed comes first: such an outcome has both flags false and would otherwise read as "lose".
const char* Verdict(const JobOutcome& o) {
    return !o.played ? "not played" : o.win ? "win" : o.none ? "none (time ran out)" : "lose";
}

}  // namespace

std::vector<RuleFailure> BrokenRules(const LevelQuality& q, double nearCopy) {
    std::vector<RuleFailure> broken;
    auto fail = [&](const char* rule, std::string message) {
        broken.push_back({rule, fmt::format("level {}: {}: {}", q.level, rule, message)});
    };
    if (!q.error.empty()) {
        fail("hint-wins", q.error);
        return broken;
    }
    const std::string hint = fmt::format("{:g}", q.hintAngle);
    const char* source = q.hintFromData ? "its hint" : "the solver's hint (none in the hint data)";
    if (!q.hint.win)
        fail("hint-wins",
             fmt::format("{} {} does not win as a skip: {}", source, hint, Verdict(q.hint)));
    // Tested only beside a winning hint, so a losing hint is reported once and not three times.
    // Each side counts by itself and can add its own failure.
    for (const JobOutcome* o : {&q.below, &q.above})
        if (q.hint.win && !o->win)
            fail("hint-margin", fmt::format("the hint {} wins but {:g} does not: {}", hint,
                                            o->angle, Verdict(*o)));
    // A wrong star count hides the second test: what the hint collects is compared only on a level
    // holding three.
    if (q.starsTotal != kStarsPerLevel)
        fail("three-stars", fmt::format("it holds {} stars, not {}", q.starsTotal, kStarsPerLevel));
    else if (q.hint.win && q.hint.stars != q.starsTotal)
        fail("three-stars", fmt::format("the hint {} collects {} of its {} stars", hint,
                                        q.hint.stars, q.starsTotal));
    if (q.flatWins > 0)
        fail("flat-wins", fmt::format("{} {} {:g}° or more from straight up {} ({:.1f} % of "
                                      "angles; none may)",
                                      q.flatWins, q.flatWins == 1 ? "angle" : "angles",
                                      kFlatDegrees, q.flatWins == 1 ? "wins" : "win", q.flatPct));
    // The limit itself passes: 5 % is allowed, 5.1 % is not.
    if (q.farPct > kMaxFarPct)
        fail("far-wins", fmt::format("{:.1f} % of angles win more than {:g}° from the hint's "
                                     "range (at most {:g} %)",
                                     q.farPct, kFarDegrees, kMaxFarPct));
    // A losing hint is timed too, as long as it was played.
    if (q.hint.played && q.hint.flightTime > kMaxHintSeconds)
        fail("hint-decides", fmt::format("the hint's shot takes {:.2f} s to its verdict (at most "
                                         "{:g} s)",
                                         q.hint.flightTime, kMaxHintSeconds));
    if (q.slowPct > kMaxSlowPct)
        fail("slow-wins", fmt::format("{:.1f} % of angles win after more than {:g} s (at most "
                                      "{:g} %)",
                                      q.slowPct, kSlowWinSeconds, kMaxSlowPct));
    // Without a measured share the rule does not apply. Of 20 moments, 8 wins give 40 % and pass,
    // 7 give 35 % and fail.
    if (q.releasePct && *q.releasePct < kMinReleasePct)
        fail("release", fmt::format("the hint wins with every star at {:.0f} % of the release "
                                    "moments over its {:.2f} s period (at least {:g} %)",
                                    *q.releasePct, q.motionPeriod, kMinReleasePct));
    if (q.similarLevel && q.similarity >= nearCopy)
        fail("near-copy", fmt::format("it is a near-copy of level {} (similarity {:.2f}; {:.2f} "
                                      "or more is one)",
                                      q.similarLevel, q.similarity, nearCopy));
    return broken;
}

}  // namespace kelvadi::solver
