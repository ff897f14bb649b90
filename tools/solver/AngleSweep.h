#pragma once
// Sweeps the slingshot's angle over levels at full pull (the automatic pull
// a skip shoots with), groups the winning angles into ranges, picks each
// level's hint and plays it the way a skip plays it.
#include <optional>
#include <string>
#include <vector>

#include "tools/solver/ShotWorkers.h"

namespace kelvadi::solver {

struct ShotOutcome {
    float angle = 0;
    bool win = false;
    int stars = 0;
    bool none = false;     // no verdict before the time ran out
    float flightTime = 0;  // seconds from the release to the verdict
};

struct WinningRange {
    float from = 0, to = 0;  // inclusive, in sweep steps
    int stars = 0;           // stars every shot of the range collects
    float Width() const { return to - from; }
    float Centre() const { return (from + to) / 2; }
};

struct SweepResult {
    std::string file;
    int level = 1;
    std::string error;   // set when the level could not be played
    int starsTotal = 0;  // the stars the level holds
    std::vector<ShotOutcome> shots;
    // Shots that ended in no verdict before the time ran out (a loss to the
    // sweep, counted apart: each one is a ball or a block play never ended).
    int undecided = 0;
    std::vector<WinningRange> ranges;
    // The longest period of the level's own motions (0: nothing moves).
    float motionPeriod = 0;
    // The hint: the played angle nearest the centre of the widest range
    // among those collecting the most stars; meaningful only when solved.
    float hintAngle = 0;
    bool solved = false;
    // The hint played the way a skip plays it (the whole skip flow on the
    // first ball), when solved.
    std::optional<ShotOutcome> skip;
};

struct SweepOptions {
    float from = -90, to = 90, step = 0.5f;
    int jobs = 0;           // worker processes; 0: one per core, 1: none (all here)
    bool progress = false;  // on standard error
};

// The angles a sweep plays, from `from` to `to` in `step`s, rounded to
// thousandths of a degree.
std::vector<float> SweepAngles(const SweepOptions& options);
std::vector<SweepResult> SweepLevels(const std::vector<LevelToSweep>& levels,
                                     const SweepOptions& options);
// Groups consecutive winning shots of equal stars into ranges and picks the hint.
void FindRanges(SweepResult& result, float step);

}  // namespace kelvadi::solver
