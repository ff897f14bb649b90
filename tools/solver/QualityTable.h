#pragma once
// The quality report as people and scripts read it: a table of one row per
// level, or one JSON object per level.
#include <nlohmann/json.hpp>
#include <string>

#include "tools/solver/QualityReport.h"

namespace kelvadi::solver {

std::string QualityTableHeader();
std::string QualityTableRow(const LevelQuality& q);
nlohmann::ordered_json QualityJson(const LevelQuality& q);

}  // namespace kelvadi::solver
