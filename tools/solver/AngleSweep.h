#pragma once
// Sweeps the slingshot's angle over a level with the game's own shot driver
// (one headless game process per shot, as many at once as there are cores)
// and groups the winning angles into ranges.
#include <string>
#include <vector>

namespace kelvadi::solver {

struct ShotOutcome {
    float angle = 0;
    bool win = false;
    int stars = 0;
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
    std::string error;  // set when the level could not be played
    std::vector<ShotOutcome> shots;
    std::vector<WinningRange> ranges;
    // The hint: the centre of the widest range among those collecting the
    // most stars; unset (NaN) when nothing wins.
    float hintAngle = 0;
    bool solved = false;
};

struct SweepOptions {
    float from = -90, to = 90, step = 0.5f;
    int jobs = 0;  // 0: every core
};

SweepResult Sweep(const std::string& levelFile, int level, const SweepOptions& options);
// Groups consecutive winning shots of equal stars into ranges and picks the hint.
void FindRanges(SweepResult& result, float step);

}  // namespace kelvadi::solver
