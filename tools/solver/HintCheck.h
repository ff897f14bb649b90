#pragma once
// Checks levels' own hints the way the content test demands: the hint,
// played as a skip plays it, wins and collects every star of the level, and
// the angles `margin` degrees either side of it win too.
#include <string>
#include <vector>

#include "tools/solver/ShotWorkers.h"

namespace kelvadi::solver {

struct HintCheck {
    std::string file;
    int level = 1;
    std::string error;  // the level could not be played
    JobOutcome hint, below, above;
    float margin = 0.3f;
    // Empty when the level passed; otherwise what failed, naming the level.
    std::string problem;
};

// `progress`: on standard error.
std::vector<HintCheck> CheckHints(const std::vector<LevelToSweep>& levels, float margin,
                                  int workers, bool progress = false);

}  // namespace kelvadi::solver
