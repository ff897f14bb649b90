// The solver's quality measures on small levels built for each test: what
// a random shooter wins in a closed box, how long its flights take, how a
// moving level depends on the release moment, and which layouts are alike.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

#include "helpers/GameHarness.h"
#include "helpers/RunProcess.h"
#include "tools/solver/QualityReport.h"

using nlohmann::json;
using testing_helpers::LevelJson;
using testing_helpers::RunCommand;
using testing_helpers::Vec2;

namespace {

// A breakable block (or, by `kind`, another block: "BLOCK_TRAP" swallows the ball).
json Target(const std::string& id, Vec2 at, Vec2 size, const char* kind = "BLOCK_DESTROY") {
    return {{"id", id},
            {"name", "Target " + id},
            {"tag", "Item"},
            {"layer", "Item"},
            {"position", {at.x, at.y}},
            {"components",
             {{{"type", "SpriteRenderer"}, {"sprite", "block_break"}, {"size", {size.x, size.y}}},
              {{"type", "Rigidbody2D"}, {"bodyType", "Kinematic"}},
              {{"type", "BoxCollider2D"},
               {"size", {size.x, size.y}},
               {"friction", 0},
               {"bounciness", 1}},
              {{"type", "ItemController"}, {"m_Type_Object", kind}, {"m_rigidbody2D", id}},
              {{"type", "ItemBoxController"},
               {"m_itemController", id},
               {"sprenderer", id},
               {"m_collider", id}}}}};
}

// A target sliding from `at` through the waypoints and back, `speed`
// units a second along the waypoints' path.
std::vector<json> MovingTarget(const std::string& id, Vec2 at, Vec2 size, Vec2 a, Vec2 b,
                               float speed) {
    json target = Target(id, at, size);
    for (json& c : target["components"])
        if (c["type"] == "ItemController") {
            c["m_TypePin"] = "PIN_MOVE";
            c["posList"] = {id + "_a", id + "_b"};
            c["speedMove"] = speed;
        }
    return {target,
            {{"id", id + "_a"}, {"name", "Waypoint a"}, {"position", {a.x, a.y}}},
            {{"id", id + "_b"}, {"name", "Waypoint b"}, {"position", {b.x, b.y}}}};
}

json Star(const std::string& id, Vec2 at) {
    return {{"id", id},
            {"name", "Star " + id},
            {"layer", "Pickup"},
            {"position", {at.x, at.y}},
            {"components",
             {{{"type", "CircleCollider2D"}, {"radius", 0.35}, {"isTrigger", true}},
              {{"type", "ItemController"}, {"m_Type_Object", "STAR"}}}}};
}

// A file in a folder of the test's own.
std::string WriteFile(const std::string& name, const std::string& contents) {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::filesystem::path dir =
        std::filesystem::path(::testing::TempDir()) / ("quality-" + std::string(test->name()));
    std::filesystem::create_directories(dir);
    const std::filesystem::path file = dir / name;
    std::ofstream(file) << contents;
    return file.string();
}

std::string WriteLevel(int level, const std::string& contents) {
    return WriteFile("Level_" + std::to_string(level) + ".json", contents);
}

// Hint data holding `angle` for `level` (and 0 for the levels before it).
std::string WriteHints(int level, float angle) {
    json records = json::array();
    for (int n = 1; n <= level; ++n)
        records.push_back({{"timeStart", 0}, {"ZRotote", {n == level ? angle : 0.0f}}});
    return WriteFile("DataHint.json", json{{"version", 1}, {"hintEmpties", records}}.dump());
}

std::vector<json> JsonLines(const std::string& output) {
    std::vector<json> lines;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] == '{') lines.push_back(json::parse(line));
    return lines;
}

testing_helpers::ProcessResult Solve(const std::string& arguments) {
    return RunCommand(std::string(KELVADI_SOLVER) + " --quiet --jobs 2 " + arguments);
}

// Swept angles of the ranges that win at |angle| >= 80.
int FlatAnglesOf(const json& report) {
    const double step = report["step"].get<double>();
    int flat = 0;
    for (const json& r : report["ranges"])
        for (double a = r["from"].get<double>(); a <= r["to"].get<double>() + 1e-6; a += step)
            if (std::fabs(a) >= 80 - 1e-6) ++flat;
    return flat;
}

// A sweep from -90 to 90 in whole degrees that wins in the given spans
// (inclusive), with their stars and flight time.
struct Span {
    int from, to, stars;
    float seconds = 2;
};
kelvadi::solver::SweepResult SweepOf(const std::vector<Span>& spans, int neverEnding = 0) {
    kelvadi::solver::SweepResult sweep;
    sweep.starsTotal = 3;
    for (int a = -90; a <= 90; ++a) {
        kelvadi::solver::ShotOutcome shot{static_cast<float>(a)};
        for (const Span& s : spans)
            if (a >= s.from && a <= s.to) shot = {shot.angle, true, s.stars, false, s.seconds};
        if (!shot.win && a + 90 < neverEnding) shot.none = true;
        sweep.shots.push_back(shot);
    }
    kelvadi::solver::FindRanges(sweep, 1);
    return sweep;
}

}  // namespace

// Shares of the 181 angles: the hint's range is the one of its stars that
// holds it; wins are far when their run of winning angles keeps more than
// 10 degrees from it, whatever stars the run collects on the way.
TEST(QualityReport, TheHintsRangeSetsWhichWinsAreFar) {
    struct Case {
        const char* what;
        std::vector<Span> spans;
        float hint;
        int hintStars;  // the hint's shot; 0: it loses
        const char* range;
        int far, flat;
    };
    const Case cases[] = {
        {"a range 15 degrees away is far, one 7 away is not, a flat one is",
         {{-5, 5, 3}, {12, 14, 2}, {20, 22, 3}, {84, 86, 1}},
         0,
         3,
         "-5..5",
         6,
         3},
        {"a run that goes on from the hint's range with other stars is near",
         {{-5, 5, 3}, {6, 15, 1}, {16, 40, 2}},
         0,
         3,
         "-5..5",
         0,
         0},
        {"a hint between two swept angles lies in their range",
         {{-20, 0, 3}, {1, 1, 2}, {2, 9, 3}, {30, 30, 3}},
         0.5f,
         3,
         "-20..0",
         1,
         0},
        {"a hint that loses has no range: far is measured from its angle",
         {{-60, -50, 3}, {-8, -2, 3}},
         5,
         0,
         "none",
         11,
         0},
        {"the hint's range is of the hint's own stars",
         {{-3, 3, 2}, {20, 40, 3}},
         0,
         2,
         "-3..3",
         21,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        kelvadi::solver::LevelQuality q;
        q.step = 1;
        q.hintAngle = c.hint;
        q.hint.played = true;
        q.hint.win = c.hintStars > 0;
        q.hint.stars = c.hintStars;
        kelvadi::solver::MeasureSweep(q, SweepOf(c.spans));
        const std::string range =
            q.hintRange ? fmt::format("{:g}..{:g}", q.hintRange->from, q.hintRange->to) : "none";
        EXPECT_EQ(range, c.range);
        int wins = 0;
        for (const Span& s : c.spans) wins += s.to - s.from + 1;
        EXPECT_NEAR(q.farPct, 100.0 * c.far / 181, 1e-9);
        EXPECT_NEAR(q.nearPct, 100.0 * (wins - c.far) / 181, 1e-9);
        EXPECT_EQ(q.flatWins, c.flat);
    }
}

TEST(QualityReport, CountsLongAndSlowWinsAndShotsThatNeverEnd) {
    kelvadi::solver::LevelQuality q;
    q.step = 1;
    q.hint = {.played = true, .win = true, .stars = 3};
    // Wins of 2 s, 11 s (long) and 13 s (long and slow); 4 shots without a
    // verdict at the left end.
    kelvadi::solver::MeasureSweep(q,
                                  SweepOf({{-2, 2, 3, 2}, {10, 12, 3, 11}, {-30, -29, 1, 13}}, 4));
    EXPECT_EQ(q.longFlights, 5);
    EXPECT_EQ(q.slowWins, 2);
    EXPECT_EQ(q.neverEnding, 4);
    EXPECT_NEAR(q.slowPct, 200.0 / 181, 1e-9);
    EXPECT_NEAR(q.threeStarPct, 800.0 / 181, 1e-9);
}

// A block under the roof of a closed box whose only way out is the floor:
// a shot straight up wins at once, and so do flat shots, zig-zagging
// between the walls up to the block and back down to the floor.
TEST(QualityReport, AClosedBoxWithAFloorExitShowsItsFlatShotWinsAndTheirLongFlights) {
    const std::string level = WriteLevel(
        40, LevelJson({.speed = 8,
                       .objects = {Target("t1", {0, 5.5f}, {7, 0.5f}), Star("s1", {0, -2}),
                                   Star("s2", {0, 0}), Star("s3", {0, 2})}}));
    const std::string plot = WriteFile("curve.png", "");
    const auto r = Solve(level + " --report --json --step 5 --hints " + WriteHints(40, 0.0f) +
                         " --plot " + plot + " --target " + WriteFile("target.json", "[18, 12]"));
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const json q = JsonLines(r.output).at(0);
    std::ifstream png(plot, std::ios::binary);
    char signature[4] = {};
    png.read(signature, sizeof signature);
    EXPECT_EQ(std::string(signature + 1, 3), "PNG") << "the curve is drawn";
    EXPECT_EQ(q["hint_source"], "hint data");
    EXPECT_EQ(q["hint_verdict"], "win");
    EXPECT_EQ(q["hint_stars"], 3);
    EXPECT_GT(q["flat_wins"].get<int>(), 0) << q;
    EXPECT_EQ(q["flat_wins"], FlatAnglesOf(q)) << "every winning angle at 80 degrees or more";
    EXPECT_GT(q["long_flights"].get<int>(), 0) << "a zig-zag takes its time: " << q;
    EXPECT_NEAR(q["win_pct"].get<double>(),
                q["near_pct"].get<double>() + q["far_pct"].get<double>(), 1e-6);

    const auto rules = Solve(level + " --rules --step 5 --hints " + WriteHints(40, 0.0f));
    EXPECT_EQ(rules.exitCode, 1) << rules.output;
    EXPECT_NE(rules.output.find("level 40: flat-wins:"), std::string::npos) << rules.output;
    EXPECT_NE(rules.output.find("level 40: slow-wins:"), std::string::npos) << rules.output;
}

// A block sliding to and fro across the top (a 2 s period) under a trap,
// and a straight shot up: it wins only when released as the block comes by. The solver's
// release moments are the game binary's shots released at those moments.
TEST(QualityReport, AMovingLevelsReleaseShareIsTheShareOfMomentsItsHintWinsWithEveryStar) {
    std::vector<json> objects =
        MovingTarget("t1", {0, 5}, {0.4f, 0.4f}, {-3.5f, 5}, {3.5f, 5}, 3.5f);
    for (const json& s : {Star("s1", {0, -2}), Star("s2", {0, 0}), Star("s3", {0, 2}),
                          Target("x1", {0, 6.5f}, {8.4f, 0.4f}, "BLOCK_TRAP")})
        objects.push_back(s);
    const std::string level = WriteLevel(41, LevelJson({.speed = 8, .objects = objects}));
    const std::string hints = WriteHints(41, 0.0f);
    const auto r = Solve(level + " --report --json --step 10 --hints " + hints);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const json q = JsonLines(r.output).at(0);
    EXPECT_NEAR(q["motion_period"].get<double>(), 2.0, 1e-3);
    const json& moments = q["release_moments"];
    ASSERT_EQ(moments.size(), 20u) << q;
    int good = 0;
    for (size_t k = 0; k < moments.size(); ++k) {
        const double at = moments[k]["at"].get<double>(),
                     played = moments[k]["played"].get<double>();
        EXPECT_NEAR(at, 0.1 * static_cast<double>(k), 1e-3);
        EXPECT_GE(played, 0.5 - 1e-3) << "no ball leaves before its pull ends";
        EXPECT_NEAR(std::remainder(played - at, 2.0), 0, 1e-3) << "the same phase";
        if (moments[k]["verdict"] == "win" && moments[k]["stars"] == 3) ++good;
    }
    EXPECT_GT(good, 0) << q;
    EXPECT_LT(good, 8) << "under 40 %: " << q;
    EXPECT_NEAR(q["release_pct"].get<double>(), 5.0 * good, 1e-6);

    for (const size_t k : {size_t{7}, size_t{13}}) {
        const double at = moments[k]["played"].get<double>();
        const auto shot = testing_helpers::RunKelvadi(fmt::format(
            "--headless --no-log --json --level-file {} --shot 0 --release-at {}", level, at));
        ASSERT_EQ(shot.exitCode, 0) << shot.output;
        const json j = JsonLines(shot.output).back();
        EXPECT_NEAR(j["release_time"].get<double>(), at, 1e-6);
        EXPECT_EQ(j["verdict"], moments[k]["verdict"]) << "released at " << at;
    }
    const auto rules = Solve(level + " --rules --step 10 --hints " + hints);
    EXPECT_NE(rules.output.find("level 41: release:"), std::string::npos) << rules.output;
}

// Two levels in the same box with the same kinds of object in other places
// are not alike; a copy mirrored left to right or shifted as a whole is.
TEST(QualityReport, AMirroredOrShiftedCopyOfALevelIsFoundSimilar) {
    auto layout = [](bool mirrored, Vec2 shift) {
        const float m = mirrored ? -1.0f : 1.0f;
        auto at = [&](float x, float y) { return Vec2{m * x + shift.x, y + shift.y}; };
        std::vector<json> objects = {
            Target("t1", at(2, 3), {1.2f, 0.5f}),
            testing_helpers::WallJson("Shelf", at(-2, 1), {3, 0.4f}, m * 20),
            testing_helpers::WallJson("Mirror", at(2.5f, -1.5f), {1.6f, 0.3f}, m * -45),
            Star("s1", at(-1, -2)),
            Star("s2", at(2, 0)),
            Star("s3", at(-3, 4))};
        const Vec2 sling = at(1, -5);
        return LevelJson({.slingshot = sling, .objects = objects});
    };
    const std::string original = WriteLevel(50, layout(false, {0, 0}));
    const std::string mirrored = WriteLevel(51, layout(true, {0, 0}));
    const std::string shifted = WriteLevel(52, layout(false, {0.6f, -0.8f}));
    const std::string other = WriteLevel(
        53, LevelJson(
                {.objects = {Target("t1", {-2.5f, 4.5f}, {1.2f, 0.5f}),
                             testing_helpers::WallJson("Shelf", {1.5f, 2}, {2, 0.4f}, -30),
                             Star("s1", {0, -3}), Star("s2", {-2.5f, 1}), Star("s3", {3, 3.5f})}}));
    const auto r =
        Solve(original + " " + mirrored + " " + shifted + " " + other + " --similarity --json");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const std::vector<json> lines = JsonLines(r.output);
    ASSERT_EQ(lines.size(), 4u) << r.output;
    EXPECT_GE(lines[1]["similarity"].get<double>(), 0.85) << lines[1];
    EXPECT_EQ(lines[1]["similar_level"], 50);
    EXPECT_GE(lines[2]["similarity"].get<double>(), 0.85) << lines[2];
    EXPECT_LT(lines[3]["similarity"].get<double>(), 0.5)
        << "the shared box is no likeness: " << lines[3];

    const auto rules = Solve(original + " " + mirrored + " --rules --step 10");
    EXPECT_NE(rules.output.find("level 51: near-copy: it is a near-copy of level 50"),
              std::string::npos)
        << rules.output;
}
