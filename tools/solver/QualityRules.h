#pragma once
// The rules every shipped level meets, checked on its quality measures.
#include <string>
#include <vector>

#include "tools/solver/QualityReport.h"

namespace kelvadi::solver {

// The limits of the rules.
constexpr int kStarsPerLevel = 3;
constexpr double kMaxFarPct = 5;
constexpr double kMaxHintSeconds = 8;
constexpr double kMaxSlowPct = 2;
constexpr double kMinReleasePct = 40;

struct RuleFailure {
    // "hint-wins", "hint-margin", "three-stars", "flat-wins", "far-wins",
    // "hint-decides", "slow-wins", "release" or "near-copy"
    std::string rule;
    std::string message;  // names the level and the measure against its limit
};

// The rules `q` breaks (none when it meets them all); `nearCopy` is the
// similarity from which a level is a near-copy of another.
std::vector<RuleFailure> BrokenRules(const LevelQuality& q, double nearCopy);

}  // namespace kelvadi::solver
