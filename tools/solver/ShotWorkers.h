#pragma once
// Plays a list of shots with the game's own code on worker processes (one
// per core by default), each worker playing shot after shot in-process on
// one game it keeps and starts again for each (app/ShotSession.h). The
// game keeps single instances per process, so processes, not threads, give
// the parallelism.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace kelvadi::solver {

class SolverProgress;

struct LevelToSweep {
    std::string file;
    int level = 1;                 // the hint record the file stands for
    std::filesystem::path assets;  // the game's data files it is played with
    std::filesystem::path hints;   // the hint data to play with; empty: the game's
};

struct ShotJob {
    size_t level = 0;  // index into the level list
    enum class Kind { Shot, AsSkip, Hint } kind = Kind::Shot;
    float angle = 0;  // Shot: at full pull; AsSkip: played as a skip plays its hint; Hint: unused
    // Shot: the first ball leaves this many seconds after it was loaded
    // (ShotRequest::releaseAt); below 0: at once, as a skip shoots.
    float releaseAt = -1;
};

struct JobOutcome {
    bool played = false;
    bool win = false;
    bool none = false;  // the time ran out before a verdict
    int stars = 0;
    int starsTotal = 0;
    float angle = 0;         // the angle played (the hint's, for a Hint job)
    float flightTime = 0;    // seconds from the first release to the verdict (ShotResult)
    float releaseTime = -1;  // when the first ball left, after it was loaded
    float motionPeriod = 0;  // the longest period of the level's own motions; 0: none
};

struct JobsResult {
    std::vector<JobOutcome> outcomes;      // one per job
    std::vector<std::string> levelErrors;  // per level; set when it could not be played
};

// `workers` 0: one per core; 1: everything in this process. `progress`, when
// given, hears how many shots of each level are played as they are.
JobsResult PlayJobs(const std::vector<LevelToSweep>& levels, const std::vector<ShotJob>& jobs,
                    int workers, SolverProgress* progress = nullptr);

}  // namespace kelvadi::solver
