#pragma once
// How a level plays to a player who shoots at random and to one who follows
// its hint: a sweep of every angle at full pull, the level's hint played as
// a skip and the angles beside it, and, on a level whose parts move, the
// hint released at moments spread over one period of the motion. Every
// share is of all swept angles, in percent.
#include <optional>
#include <string>
#include <vector>

#include "tools/solver/AngleSweep.h"

namespace kelvadi::solver {

// Winning ranges further than this from the hint's range are far wins.
constexpr float kFarDegrees = 10;
// A shot at least this far from straight up is a flat shot.
constexpr float kFlatDegrees = 80;
// Wins taking longer than these (seconds of game time from the release to
// the verdict) are long flights, and slow wins.
constexpr float kLongFlightSeconds = 10;
constexpr float kSlowWinSeconds = 12;
// Release moments tried over one period of a moving level.
constexpr int kReleaseMoments = 20;

// A level's hint as the hint data holds it.
struct LevelHint {
    float angle = 0;
    float timeStart = 0;  // the skip's pull; 0: the default 0.5 s
};

struct ReleaseMoment {
    float at = 0;      // seconds after the first ball was loaded
    float played = 0;  // the moment played: the same phase a period later when `at` is
                       // earlier than the pull lets a ball go
    JobOutcome outcome;
};

struct LevelQuality {
    std::string file;
    int level = 1;
    std::string error;  // the level could not be played
    float step = 0.5f;
    int angles = 0;  // swept
    int starsTotal = 0;
    std::vector<WinningRange> ranges;

    float hintAngle = 0;
    bool hintFromData = false;  // false: the solver's own pick (the hint data has none)
    JobOutcome hint;            // played as a skip plays it
    JobOutcome below, above;    // hint -/+ the margin, at full pull
    float margin = 0.3f;
    std::optional<WinningRange> hintRange;  // the range of the hint's stars holding the hint

    double winPct = 0, threeStarPct = 0, nearPct = 0, farPct = 0;
    int flatWins = 0;
    double flatPct = 0;
    int longFlights = 0, slowWins = 0, neverEnding = 0;
    double longPct = 0, slowPct = 0, neverPct = 0;

    float motionPeriod = 0;  // 0: nothing moves before the shot
    std::vector<ReleaseMoment> releases;
    std::optional<double> releasePct;  // moments at which the hint wins with every star

    // The most similar other level of those measured together (0: none).
    int similarLevel = 0;
    double similarity = 0;

    float HintWidth() const { return hintRange ? hintRange->Width() : 0; }
    bool Moving() const { return motionPeriod > 0; }
};

struct QualityOptions {
    SweepOptions sweep;
    float margin = 0.3f;
};

// Sweeps and measures the levels; `hints` holds each level's hint from the
// hint data, or nothing for a level the data has no hint for (the sweep's
// own pick is played then).
std::vector<LevelQuality> MeasureLevels(const std::vector<LevelToSweep>& levels,
                                        const std::vector<std::optional<LevelHint>>& hints,
                                        const QualityOptions& options);

// The measures of one swept level, given its hint's outcome; the ranges are
// the sweep's. Fills everything but the release moments and the similarity.
void MeasureSweep(LevelQuality& q, const SweepResult& sweep);

// The share of release moments at which the hint won with every star.
void MeasureReleases(LevelQuality& q);

}  // namespace kelvadi::solver
