// kelvadi-solve LEVEL_FILE... [--json] [--write-hints] | --check | --report
// Sweeps each level's slingshot angle with the real game headless (full
// pull, the automatic pull a skip shoots with), reports the winning angle
// ranges and the stars each collects, plays the chosen hint the way a skip
// plays it, and can write each level's hint into the hint data. With
// --check it checks the levels' own hints (the game's hint data) instead;
// with --report it measures how each level plays (docs/levels-quality.md).
#include <fmt/format.h>

#include <CLI/CLI.hpp>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string_view>

#include "app/GameAssetFolder.h"
#include "platform/core/Log.h"
#include "tools/solver/AngleSweep.h"
#include "tools/solver/CurvePlot.h"
#include "tools/solver/HintCheck.h"
#include "tools/solver/LevelSimilarity.h"
#include "tools/solver/QualityReport.h"
#include "tools/solver/QualityRules.h"
#include "tools/solver/QualityTable.h"

using namespace kelvadi::solver;

namespace {

// "Level_12.json" is level 12; other names are refused (the hint data is
// indexed by level number).
int LevelNumberOf(const std::string& file) {
    // Only the last path component counts, so digits or prefixes in folder names have no effect.
    const std::string name = std::filesystem::path(file).filename().string();
    constexpr std::string_view kPrefix = "Level_", kSuffix = ".json";
    if (!name.ends_with(kSuffix)) return 0;
    const std::string_view stem = std::string_view(name).substr(0, name.size() - kSuffix.size());
    // The last prefix is taken and text before it is accepted: "New_Level_7.json" gives the stem
    // "New_Level_7", the digits "7" and level 7.
    const size_t at = stem.rfind(kPrefix);
    if (at == std::string_view::npos) return 0;
    const std::string_view digits = stem.substr(at + kPrefix.size());
    // At most three digits: a longer number is no level, and must not
    // overflow on its way to being refused.
    if (digits.empty() || digits.size() > 3) return 0;
    // Leading zeros are harmless: "012" runs through 0, 1 and 12.
    int n = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return 0;
        n = n * 10 + (c - '0');
    }
    // 0 stands for a refused name, which main turns into an error. Callers rely on the lower bound
    // when they subtract one to index the hint records.
    return n >= 1 && n <= 250 ? n : 0;
}

// One swept level as JSON, keys in the order set. "hint" is present only when a winning shot was
// found and "skip" only when the hint was played as a skip; a skip whose time ran out is given as
// "lose" here.
nlohmann::ordered_json ToJson(const SweepResult& r) {
    nlohmann::ordered_json j;
    j["file"] = r.file;
    j["level"] = r.level;
    j["solved"] = r.solved;
    j["stars_total"] = r.starsTotal;
    j["undecided"] = r.undecided;
    if (r.solved) j["hint"] = r.hintAngle;
    if (r.skip) j["skip"] = {{"verdict", r.skip->win ? "win" : "lose"}, {"stars", r.skip->stars}};
    nlohmann::json ranges = nlohmann::json::array();
    for (const auto& w : r.ranges)
        ranges.push_back({{"from", w.from}, {"to", w.to}, {"stars", w.stars}});
    j["ranges"] = ranges;
    if (!r.error.empty()) j["error"] = r.error;
    return j;
}

// Puts the angle of each solved level into the hint file and keeps the rest of it: unsolved
// levels, the other fields of a record and the other top-level keys stay as read. Returns false
// with `error` set when the existing file is not hint data or the new text cannot be written.
bool WriteHints(const std::string& path, const std::vector<SweepResult>& results,
                std::string& error) {
    // The document to start from when no file opens at the path.
    nlohmann::json data = {{"version", 1}, {"hintEmpties", nlohmann::json::array()}};
    if (std::ifstream in(path); in) {
        std::stringstream text;
        text << in.rdbuf();
        // With exceptions off, broken text gives a discarded value. The tests after it go from
        // outside in: the key is looked up only once the text has parsed, and its type only once
        // the key is there.
        data = nlohmann::json::parse(text.str(), nullptr, false);
        if (data.is_discarded() || !data.contains("hintEmpties") ||
            !data["hintEmpties"].is_array()) {
            error = path + ": not hint data; left unchanged";
            return false;
        }
    }
    auto& hints = data["hintEmpties"];
    for (const auto& r : results) {
        if (!r.solved) continue;
        // Records are found by position, level N at N - 1, so a short list is filled up first.
        // With 3 records and level 6 solved, records 3, 4 and 5 are added and the last gets the
        // angle.
        while (static_cast<int>(hints.size()) < r.level)
            hints.push_back({{"timeStart", 0}, {"ZRotote", {0.0}}});
        hints[static_cast<size_t>(r.level - 1)]["ZRotote"] = {r.hintAngle};
    }
    // The text goes to a file beside the target, which then takes its place in one step, so a
    // write that fails here leaves the old hints as they were. The inner block matters: it closes
    // the stream, and so flushes it, before the rename.
    const std::string temporary = path + ".tmp";
    {
        std::ofstream out(temporary);
        out << data.dump(1) << "\n";
        if (!out) {
            error = path + ": cannot be written";
            return false;
        }
    }
    std::filesystem::rename(temporary, path);
    return true;
}

// Has no word for an unplayed shot; CheckMain asks for verdicts only where the check carries no
// error.
std::string VerdictOf(const JobOutcome& o) {
    return o.win ? "win" : o.none ? "none" : "lose";
}

// Prints one line per level and returns 0 when all of them passed, else 1. `problem` decides
// whether a level passed, while `error` only decides whether the JSON has shots to show. A failing
// level does not stop the ones after it from being printed.
int CheckMain(const std::vector<LevelToSweep>& levels, float margin, int jobs, bool json,
              bool progress) {
    bool allPassed = true;
    for (const HintCheck& c : CheckHints(levels, margin, jobs, progress)) {
        allPassed = allPassed && c.problem.empty();
        if (json) {
            nlohmann::ordered_json j;
            j["file"] = c.file;
            j["level"] = c.level;
            j["passed"] = c.problem.empty();
            if (!c.error.empty()) {
                j["error"] = c.error;
            } else {
                j["hint"] = c.hint.angle;
                j["verdict"] = VerdictOf(c.hint);
                j["stars"] = c.hint.stars;
                j["stars_total"] = c.hint.starsTotal;
                j["below"] = VerdictOf(c.below);
                j["above"] = VerdictOf(c.above);
            }
            if (!c.problem.empty()) j["problem"] = c.problem;
            std::printf("%s\n", j.dump().c_str());
        } else if (c.problem.empty()) {
            std::printf("level %d: the hint %g wins with %d/%d stars, and so do %g and %g\n",
                        c.level, c.hint.angle, c.hint.stars, c.hint.starsTotal, c.below.angle,
                        c.above.angle);
        } else {
            std::printf("%s\n", c.problem.c_str());
        }
    }
    return allPassed ? 0 : 1;
}

// Each level's hint from the hint data, where it has one. A file that is
// missing holds no hints; one that is not hint data is an error.
bool ReadHints(const std::string& path, const std::vector<LevelToSweep>& levels,
               std::vector<std::optional<LevelHint>>& hints, std::string& error) {
    // One entry per level in the order of `levels`. An entry stays empty when the level has no
    // usable record, and that is no error: the report then plays the sweep's own pick.
    hints.assign(levels.size(), std::nullopt);
    std::ifstream in(path);
    if (!in) return true;
    std::stringstream text;
    text << in.rdbuf();
    const auto data = nlohmann::json::parse(text.str(), nullptr, false);
    if (data.is_discarded() || !data.contains("hintEmpties") || !data["hintEmpties"].is_array()) {
        error = path + ": not hint data";
        return false;
    }
    const auto& records = data["hintEmpties"];
    for (size_t l = 0; l < levels.size(); ++l) {
        // Level 12 reads record 11. The subtraction cannot wrap, as main lets in no level below 1.
        const size_t index = static_cast<size_t>(levels[l].level - 1);
        if (index >= records.size()) continue;
        const auto& record = records[index];
        // The order of these tests matters: the first element may be read only once the value is
        // known to be an array that is not empty. A record that is no object has nothing to find
        // and is passed over as well.
        const auto angles = record.find("ZRotote");
        if (angles == record.end() || !angles->is_array() || angles->empty() ||
            !(*angles)[0].is_number())
            continue;
        LevelHint hint;
        hint.angle = (*angles)[0].get<float>();
        // A record without this field gives 0, which stands for the default pull.
        hint.timeStart = record.value("timeStart", 0.0f);
        hints[l] = hint;
    }
    return true;
}

// Each level's most similar other level of those given; false with `error`
// when a file cannot be read.
bool FindSimilar(const std::vector<LevelToSweep>& levels, std::vector<MostSimilar>& most,
                 std::string& error) {
    // Entry l belongs to levels[l], and the results keep that order. The first file that cannot be
    // read ends the search with nothing in `most`.
    std::vector<LevelLayout> layouts(levels.size());
    for (size_t l = 0; l < levels.size(); ++l)
        if (!ReadLayout(levels[l].file, levels[l].level, layouts[l], error)) return false;
    // Works on the whole set at once, so it has to come after the last layout is read and before
    // any are compared.
    DropSharedPieces(layouts);
    most = MostSimilarLayouts(layouts);
    // From here `index` is a level number and no longer a position in the list: position 3 becomes
    // the level of the fourth file. Callers must not use it as a subscript. A negative one, for no
    // similar level, is kept.
    for (MostSimilar& m : most)
        if (m.index >= 0) m.index = levels[static_cast<size_t>(m.index)].level;
    return true;
}

// Compares the level files without playing a shot. It returns 2 when a file cannot be read and
// otherwise 0, near-copies included; they are only pointed out in the text output.
int SimilarityMain(const std::vector<LevelToSweep>& levels, bool json) {
    std::vector<MostSimilar> most;
    std::string error;
    if (!FindSimilar(levels, most, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    for (size_t l = 0; l < levels.size(); ++l) {
        if (json) {
            nlohmann::ordered_json j;
            j["file"] = levels[l].file;
            j["level"] = levels[l].level;
            // No similar level becomes null, so that scripts never meet a negative number.
            j["similar_level"] = most[l].index > 0 ? nlohmann::json(most[l].index) : nullptr;
            // Three decimals: 0.87654 becomes 877 / 1000, which is 0.877.
            j["similarity"] = std::round(most[l].score * 1000) / 1000;
            std::printf("%s\n", j.dump().c_str());
        } else {
            std::printf("level %d: most like level %d (%.2f)%s\n", levels[l].level, most[l].index,
                        most[l].score, most[l].score >= kNearCopySimilarity ? ", a near-copy" : "");
        }
    }
    return 0;
}

// What main hands to ReportMain. It is filled by position, and the two flags and the two optional
// paths lie side by side with equal types, so swapping either pair here would still compile and
// mix them up.
struct ReportRequest {
    QualityOptions options;
    std::string hints;  // the hint data file
    bool json = false;
    bool rules = false;  // check the rules, exit 1 naming each broken one
    std::optional<std::string> plot, target;
};

// Measures the levels and prints them as a table, as JSON or as broken rules, then draws the curve
// if asked. Returns 2 when an input cannot be read, 1 when a level could not be played, a rule is
// broken or the plot cannot be written, and 0 otherwise. All input files are read before the
// sweep, so a bad one is named before the long work starts.
int ReportMain(const std::vector<LevelToSweep>& levels, const ReportRequest& request) {
    std::vector<std::optional<LevelHint>> hints;
    std::string error;
    std::optional<std::vector<double>> target;
    // The assignment inside the condition runs only when a curve was asked for; an empty result
    // then means it could not be read.
    if (request.target && !(target = ReadTargetCurve(*request.target, error))) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    if (!ReadHints(request.hints, levels, hints, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    std::vector<MostSimilar> most;
    if (!FindSimilar(levels, most, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    std::vector<LevelQuality> report = MeasureLevels(levels, hints, request.options);
    // The entries of `report`, `most` and `levels` are matched by position. A negative index
    // becomes 0, the value by which LevelQuality says there is no similar level.
    for (size_t l = 0; l < report.size(); ++l) {
        report[l].similarLevel = std::max(0, most[l].index);
        report[l].similarity = most[l].score;
    }
    // The other two forms have no columns to name.
    if (!request.json && !request.rules) std::printf("%s\n", QualityTableHeader().c_str());
    bool played = true;
    int breaking = 0;
    for (const LevelQuality& q : report) {
        played = played && q.error.empty();
        // Without --rules the list is always empty, so `breaking` stays 0 and cannot affect the
        // exit status.
        const std::vector<RuleFailure> broken =
            request.rules ? BrokenRules(q, kNearCopySimilarity) : std::vector<RuleFailure>{};
        // Counts levels, not failures: a level breaking three rules adds one.
        if (!broken.empty()) ++breaking;
        if (request.json) {
            nlohmann::ordered_json j = QualityJson(q);
            if (request.rules) {
                nlohmann::json list = nlohmann::json::array();
                for (const RuleFailure& f : broken)
                    list.push_back({{"rule", f.rule}, {"message", f.message}});
                // Set even when empty, so that a script can tell a level meeting the rules from
                // one that was not checked.
                j["broken_rules"] = list;
            }
            std::printf("%s\n", j.dump().c_str());
        } else if (request.rules) {
            for (const RuleFailure& f : broken) std::printf("%s\n", f.message.c_str());
        } else {
            std::printf("%s\n", QualityTableRow(q).c_str());
        }
    }
    // With 10 levels of which 3 break a rule it prints 7 of 10. Left out with --json, where
    // standard output holds just one object per line.
    if (request.rules && !request.json)
        std::printf("%zu of %zu levels meet every rule\n", report.size() - breaking, report.size());
    if (request.plot) {
        std::vector<CurvePoint> points;
        // Levels with an error are left out, as their share would be drawn as if it had been
        // measured.
        for (const LevelQuality& q : report)
            if (q.error.empty()) points.push_back({q.level, q.nearPct});
        if (!WriteCurvePlot(*request.plot, points, target.value_or(std::vector<double>{}), error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 1;
        }
    }
    return played && breaking == 0 ? 0 : 1;
}

}  // namespace

// Reads the options, checks them and the file names, then runs one way of working and returns its
// exit status. Without a mode flag, or with --write-hints, it sweeps the levels here; the other
// modes go to their own functions. Wrong usage returns 2, apart from an asset folder that is not
// found, which returns 1.
int main(int argc, char** argv) {
    std::vector<std::string> files;
    bool json = false, writeHints = false, check = false, report = false, similarity = false,
         rules = false;
    std::optional<std::string> plot, target;
    float margin = 0.3f;
    SweepOptions options;
    bool quiet = false;
    std::optional<std::string> assets, hintFile;
    CLI::App app{"Sweeps the slingshot's angle over levels and finds the shots that win",
                 "kelvadi-solve"};
    app.set_version_flag("--version", KELVADI_VERSION, "Print the version and exit");
    // Checked after parsing, so that an unknown option is named as such and
    // not taken for a missing level.
    app.add_option("levels", files, "Level files (Level_N.json)")->check(CLI::ExistingFile);
    app.add_flag("--json", json, "One JSON object per level");
    auto* writeHintsFlag = app.add_flag("--write-hints", writeHints,
                                        "Write each solved level's hint into the hint data");
    app.add_option("--hints", hintFile,
                   "The hint data file to write, or to play the hints of (--check, --report, "
                   "--rules; default: Data/DataHint.json of the game's data)");
    app.add_option("--assets", assets,
                   "Read the game's data files from DIR only (default: beside the program, then "
                   "the installed data folder)")
        ->option_text("DIR");
    auto* checkFlag = app.add_flag(
        "--check", check,
        "Check each level's own hint instead of sweeping: it wins as a skip with every "
        "star, and so do "
        "the angles --margin either side");
    auto* reportFlag =
        app.add_flag("--report", report,
                     "Measure each level: shares of winning, three-star, near-hint, far and flat "
                     "wins, the hint's range and flight time, long and never-ending flights, the "
                     "release moments of moving levels (docs/levels-quality.md)");
    auto* rulesFlag =
        app.add_flag("--rules", rules,
                     "Measure as --report does and check the rules every shipped level meets; "
                     "names each level and rule it breaks, exit status 1 if any");
    app.add_option("--plot", plot,
                   "With --report or --rules: write the curve of near-hint shares as a PNG")
        ->option_text("FILE");
    app.add_option("--target", target,
                   "The designed curve to draw in the plot: the JSON list python3 "
                   "tools/levelgen/curve.py prints")
        ->option_text("FILE.json")
        ->check(CLI::ExistingFile);
    auto* similarityFlag =
        app.add_flag("--similarity", similarity,
                     "Only name each level's most similar other level and the score (0..1; a "
                     "near-copy from 0.85), without playing");
    app.add_option("--margin", margin, "Degrees beside the hint that must win too (default 0.3)")
        ->check(CLI::Range(0.0f, 10.0f));
    app.add_option("--step", options.step, "Degrees between shots (default 0.5)")
        ->check(CLI::Range(0.05f, 10.0f));
    app.add_option("--from", options.from, "First angle (default -90)")
        ->check(CLI::Range(-180.0f, 180.0f));
    app.add_option("--to", options.to, "Last angle (default 90)")
        ->check(CLI::Range(-180.0f, 180.0f));
    app.add_option("--jobs", options.jobs, "Worker processes (default: one per core; 1: none)")
        ->check(CLI::Range(1, 256));
    app.add_flag("--quiet", quiet,
                 "No progress on standard error (a bar on a terminal, else a line per level)");
    // One way to run at a time.
    const std::vector<CLI::Option*> modes = {writeHintsFlag, checkFlag, reportFlag, rulesFlag,
                                             similarityFlag};
    // Five flags make ten pairs. Each is named once, since an exclusion in CLI11 holds both ways.
    for (size_t i = 0; i < modes.size(); ++i)
        for (size_t k = i + 1; k < modes.size(); ++k) modes[i]->excludes(modes[k]);
    // Help and version are thrown as exceptions derived from ParseError, so they must be caught
    // before it; otherwise asking for help would end with status 2. For real errors app.exit only
    // prints the message and its own code is dropped.
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::CallForVersion& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        app.exit(e);
        return 2;  // an unknown option or a malformed value, named by the parser
    }
    if (files.empty()) {
        std::fprintf(stderr, "kelvadi-solve: no level file given (Level_N.json ...); see --help\n");
        return 2;
    }
    options.progress = !quiet;

    std::string assetError;
    const auto assetFolder = kelvadi::GameAssetFolder::Find(assets, assetError);
    if (!assetFolder) {
        std::fprintf(stderr, "%s\n", assetError.c_str());
        return 1;
    }
    std::vector<LevelToSweep> levels;
    for (const auto& file : files) {
        // One bad name ends the run before any level is played, even if the other files are fine.
        const int level = LevelNumberOf(file);
        if (level == 0) {
            std::fprintf(stderr, "%s: the file must be named Level_N.json with N in 1..250\n",
                         file.c_str());
            return 2;
        }
        // The hint path stays empty for now, which means the levels play with the game's own hint
        // data.
        levels.push_back({file, level, *assetFolder, {}});
    }
    // Set before the levels are played, so that worker processes forked later start with the log
    // off too.
    engine::Log::SetEnabled(false);
    // This path is the file --write-hints changes and the report reads its hints from. It is
    // separate from the `hints` of each level, which is set only when --hints was given.
    const std::string hints = hintFile.value_or((*assetFolder / "Data" / "DataHint.json").string());
    // Hints given apart are the ones played (--write-hints only writes them).
    if (hintFile && !writeHints) {
        // Asked only when the file is to be read: with --write-hints it may be missing, as
        // WriteHints then starts a new one.
        if (!std::filesystem::is_regular_file(*hintFile)) {
            std::fprintf(stderr, "--hints: no such file: %s\n", hintFile->c_str());
            return 2;
        }
        for (LevelToSweep& l : levels) l.hints = *hintFile;
    }
    if ((plot || target) && !report && !rules) {
        std::fprintf(stderr, "--plot and --target draw the report: add --report or --rules\n");
        return 2;
    }
    // The modes exclude each other, so the order of these tests does not matter.
    if (similarity) return SimilarityMain(levels, json);
    if (check) return CheckMain(levels, margin, options.jobs, json, options.progress);
    if (report || rules) {
        ReportRequest request{{options, margin}, hints, json, rules, plot, target};
        return ReportMain(levels, request);
    }

    const std::vector<SweepResult> results = SweepLevels(levels, options);
    // Errors are looked for in all results before anything is printed, so a failed level leaves
    // standard output empty and the hint file untouched.
    bool allSolved = true;
    for (const SweepResult& r : results) {
        if (!r.error.empty()) {
            std::fprintf(stderr, "%s: %s\n", r.file.c_str(), r.error.c_str());
            return 2;
        }
    }
    for (const SweepResult& r : results) {
        // A hint a skip cannot play is no solution.
        const bool skipWins = r.skip && r.skip->win;
        // Goes to standard error, which keeps the JSON lines on standard output readable by
        // scripts.
        if (r.solved && !skipWins)
            std::fprintf(stderr, "level %d: the hint %g wins as a shot but not as a skip\n",
                         r.level, r.hintAngle);
        // One level without a winning skip makes the exit status 1, but the rest are still printed
        // and the hints still written.
        allSolved = allSolved && r.solved && skipWins;
        if (json) {
            std::printf("%s\n", ToJson(r).dump().c_str());
            continue;
        }
        std::string ranges;
        for (const auto& w : r.ranges)
            ranges += fmt::format(" [{}..{}: {} stars]", w.from, w.to, w.stars);
        std::string verdict = "no winning shot";
        if (r.solved) {
            verdict = fmt::format("hint {}", r.hintAngle);
            if (r.skip)
                verdict += fmt::format(" (as a skip: {}, {}/{} stars)",
                                       r.skip->win ? "win" : "lose", r.skip->stars, r.starsTotal);
        }
        // Empty when every shot got its verdict, so the line ends after the ranges.
        const std::string undecided =
            r.undecided ? fmt::format(" ({} shots without a verdict)", r.undecided) : "";
        std::printf("level %d: %s%s%s\n", r.level, verdict.c_str(), ranges.c_str(),
                    undecided.c_str());
    }
    // Comes after the printing, so the results can be read even when the file cannot be written.
    if (writeHints) {
        std::string error;
        if (!WriteHints(hints, results, error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 1;
        }
    }
    return allSolved ? 0 : 1;
}
