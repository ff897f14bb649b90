#pragma once
// The difficulty curve as a picture: each level's measured near-hint share
// against the designed target, drawn with the game's own art code and
// written as a PNG.
#include <optional>
#include <string>
#include <vector>

namespace kelvadi::solver {

struct CurvePoint {
    int level = 0;
    double nearPct = 0;
};

// `target[n - 1]` is level n's designed share in percent (the JSON list
// tools/levelgen/curve.py prints). False with `error` when the file cannot
// be written.
bool WriteCurvePlot(const std::string& file, const std::vector<CurvePoint>& measured,
                    const std::vector<double>& target, std::string& error);

// The target list from its JSON file; nothing, with `error`, when it is not
// a list of numbers.
std::optional<std::vector<double>> ReadTargetCurve(const std::string& file, std::string& error);

}  // namespace kelvadi::solver
