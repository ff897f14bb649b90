/*
 * Formats a level's measures twice: as a fixed-width text row under a matching header, and as a
 * JSON object with rounded numbers. Both forms cut a level with an error short, leaving only what
 * identifies it and the error text. A value that does not exist shows as a dash in the row and
 * mostly as null in the object. Header and row have separate format strings, so a column added,
 * moved or widened in one must change in the other.
 */
#include "tools/solver/QualityTable.h"

#include <fmt/format.h>

#include <cmath>

namespace kelvadi::solver {
namespace {

const char* VerdictOf(const JobOutcome& o) {
    return !o.played ? "unplayed" : o.win ? "win" : o.none ? "none" : "lose";
}

// Shares and seconds to `digits` decimals, without noise digits (divided
// by a power of ten it is the nearest double; multiplied it would not be).
double Rounded(double value, int digits) {
    const double scale = std::pow(10.0, digits);
    // With two digits 12.3456 becomes 1234.56, then 1235, then 12.35.
    return std::round(value * scale) / scale;
}
// An angle as the sweep played it (thousandths of a degree).
double Degrees(float angle) {
    // A float widened to double shows its error, 0.3f as 0.30000001192; rounding gives 0.3 again
    // in the JSON.
    return Rounded(angle, 3);
}

}  // namespace

std::string QualityTableHeader() {
    return fmt::format(
        "{:>5} {:>6} {:>6} {:>6} {:>6} {:>4} {:>8} {:>16} {:>6} {:>6} {:>4} {:>6} "
        "{:>5} {:>8} {:>11} {:>6}",
        "level", "win%", "3star%", "near%", "far%", "flat", "hint", "range", "width", "hint_s",
        "long", "slow%", "never", "release%", "similar", "ranges");
}

std::string QualityTableRow(const LevelQuality& q) {
    if (!q.error.empty()) return fmt::format("{:>5} {}", q.level, q.error);
    // A star after the angle marks the solver's own pick.
    const std::string hint = fmt::format("{:g}{}", q.hintAngle, q.hintFromData ? "" : "*");
    const std::string range =
        q.hintRange ? fmt::format("{:g}..{:g}", q.hintRange->from, q.hintRange->to) : "-";
    // An exclamation mark after the time means the shot was played but did not win.
    const std::string hintTime =
        q.hint.played ? fmt::format("{:.2f}{}", q.hint.flightTime, q.hint.win ? "" : "!") : "-";
    const std::string release = q.releasePct ? fmt::format("{:.0f}", *q.releasePct) : "-";
    const std::string similar =
        q.similarLevel ? fmt::format("{} {:.2f}", q.similarLevel, q.similarity) : "-";
    return fmt::format(
        "{:>5} {:>6.1f} {:>6.1f} {:>6.1f} {:>6.1f} {:>4} {:>8} {:>16} {:>6.1f} {:>6} {:>4} "
        "{:>6.1f} "
        "{:>5} {:>8} {:>11} {:>6}",
        q.level, q.winPct, q.threeStarPct, q.nearPct, q.farPct, q.flatWins, hint, range,
        q.HintWidth(), hintTime, q.longFlights, q.slowPct, q.neverEnding, release, similar,
        q.ranges.size());
}

// The ordered type keeps the keys in the order they are set here; the plain json objects nested in
// it sort theirs by name.
nlohmann::ordered_json QualityJson(const LevelQuality& q) {
    nlohmann::ordered_json j;
    j["file"] = q.file;
    j["level"] = q.level;
    // Readers must look for "error" first, as none of the measures follow it.
    if (!q.error.empty()) {
        j["error"] = q.error;
        return j;
    }
    j["step"] = Degrees(q.step);
    j["angles"] = q.angles;
    j["stars_total"] = q.starsTotal;
    j["win_pct"] = Rounded(q.winPct, 2);
    j["three_star_pct"] = Rounded(q.threeStarPct, 2);
    j["near_pct"] = Rounded(q.nearPct, 2);
    j["far_pct"] = Rounded(q.farPct, 2);
    j["flat_wins"] = q.flatWins;
    j["flat_pct"] = Rounded(q.flatPct, 2);
    j["hint"] = Degrees(q.hintAngle);
    j["hint_source"] = q.hintFromData ? "hint data" : "solver";
    // An unplayed hint still gets stars and a flight time, both 0, so these count only together
    // with the verdict.
    j["hint_verdict"] = VerdictOf(q.hint);
    j["hint_stars"] = q.hint.stars;
    j["hint_flight_s"] = Rounded(q.hint.flightTime, 3);
    j["margin"] = Degrees(q.margin);
    j["below_verdict"] = VerdictOf(q.below);
    j["above_verdict"] = VerdictOf(q.above);
    if (q.hintRange)
        j["hint_range"] = {{"from", Degrees(q.hintRange->from)},
                           {"to", Degrees(q.hintRange->to)},
                           {"stars", q.hintRange->stars}};
    else
        j["hint_range"] = nullptr;
    // This is 0 when the range above is null.
    j["hint_width"] = Degrees(q.HintWidth());
    j["long_flights"] = q.longFlights;
    j["long_pct"] = Rounded(q.longPct, 2);
    j["slow_wins"] = q.slowWins;
    j["slow_pct"] = Rounded(q.slowPct, 2);
    j["never_ending"] = q.neverEnding;
    j["never_pct"] = Rounded(q.neverPct, 2);
    j["motion_period"] = Rounded(q.motionPeriod, 3);
    // Without a share, "release_pct" is null and "release_moments" is left out altogether.
    if (q.releasePct) {
        j["release_pct"] = Rounded(*q.releasePct, 2);
        nlohmann::json moments = nlohmann::json::array();
        for (const ReleaseMoment& m : q.releases)
            moments.push_back({{"at", Rounded(m.at, 3)},
                               {"played", Rounded(m.played, 3)},
                               {"verdict", VerdictOf(m.outcome)},
                               {"stars", m.outcome.stars}});
        j["release_moments"] = moments;
    } else {
        j["release_pct"] = nullptr;
    }
    if (q.similarLevel) {
        j["similar_level"] = q.similarLevel;
        j["similarity"] = Rounded(q.similarity, 3);
    } else {
        j["similar_level"] = nullptr;
        j["similarity"] = 0;
    }
    nlohmann::json ranges = nlohmann::json::array();
    for (const auto& w : q.ranges)
        ranges.push_back({{"from", Degrees(w.from)}, {"to", Degrees(w.to)}, {"stars", w.stars}});
    // Set even when nothing wins, as an empty list.
    j["ranges"] = ranges;
    return j;
}

}  // namespace kelvadi::solver
