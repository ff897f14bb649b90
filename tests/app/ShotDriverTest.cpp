#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

#include "app/GameAssets.h"
#include "app/ShotSession.h"
#include "helpers/RunProcess.h"

using testing_helpers::RunKelvadi;

namespace {

// A save of each test's own: tests run side by side, and a save is used by
// one copy of the game at a time.
std::string StoreArg() {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    return " --store " + ::testing::TempDir() + "/shot-driver-" + test->name() + ".db";
}

// Every JSON line of the output, in order.
std::vector<nlohmann::json> JsonLines(const std::string& output) {
    std::vector<nlohmann::json> lines;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] == '{') lines.push_back(nlohmann::json::parse(line));
    return lines;
}

nlohmann::json LastJsonLine(const std::string& output) {
    const size_t start = output.rfind("\n{");
    return nlohmann::json::parse(output.substr(start == std::string::npos ? 0 : start + 1));
}

}  // namespace

TEST(ShotDriver, ReportsTheOutcomeAndRepeatsItExactly) {
    const auto a =
        RunKelvadi("--headless --play 4 --shot 3 --pull 0.8 --json --no-log" + StoreArg());
    ASSERT_EQ(a.exitCode, 0) << a.output;
    const auto j = LastJsonLine(a.output);
    for (const char* key : {"level", "angle", "pull", "verdict", "stars", "stars_total",
                            "targets_total", "targets_done", "balls_used", "balls_allowed",
                            "game_time", "balls_in_play", "push_pending"})
        EXPECT_TRUE(j.contains(key)) << key;
    EXPECT_EQ(j["level"], 4);
    EXPECT_EQ(j["verdict"], "win");
    EXPECT_EQ(j["balls_used"], 1);
    EXPECT_EQ(j["stars_total"], 3);
    const auto b =
        RunKelvadi("--headless --play 4 --shot 3 --pull 0.8 --json --no-log" + StoreArg());
    EXPECT_EQ(LastJsonLine(b.output), j) << "same input, same output";
}

TEST(ShotDriver, PlaysTheHintAndALevelFileInPlaceOfALevelNumber) {
    std::ifstream hints(std::string(KELVADI_ASSET_DIR) + "/Data/DataHint.json");
    const auto data = nlohmann::json::parse(hints);
    const auto hint = RunKelvadi("--headless --play 2 --hint --json --no-log" + StoreArg());
    ASSERT_EQ(hint.exitCode, 0) << hint.output;
    EXPECT_EQ(LastJsonLine(hint.output)["angle"], data["hintEmpties"][1]["ZRotote"][0]);

    const auto file = RunKelvadi(std::string("--headless --level-file ") + KELVADI_ASSET_DIR +
                                 "/Levels/Level_2.json --shot 0 --json --no-log" + StoreArg());
    ASSERT_EQ(file.exitCode, 0) << file.output;
    EXPECT_EQ(LastJsonLine(file.output)["level"], 2);
}

TEST(ShotDriver, BadInputIsRefusedWithStatusTwoAndAReason) {
    const std::string broken = ::testing::TempDir() + "/Level_9.json";
    std::ofstream(broken)
        << R"({"version": 1, "root": {"components": [{"type": "LevelController", "numberBall": "two"}]}})";
    const std::string noSlingshot = ::testing::TempDir() + "/Level_8.json";
    std::ofstream(noSlingshot)
        << R"({"version": 1, "root": {"components": [{"type": "LevelController"}]}})";
    struct Case {
        std::string args;
        const char* reason;
    };
    const Case cases[] = {
        {"--play 251 --shot 0", "251"},
        {"--play 1 --shot 400", "400"},
        {"--play 1 --shot nan", "finite"},
        {"--play 1 --shot 0 --pull 1.5", "1.5"},
        {"--level-file " + broken + " --shot 0", "numberBall"},
        {"--level-file " + noSlingshot + " --shot 0", "ProjectileDragging"},
        {"--play 1 --shot 0 --hint", "excludes"},
        {"--play 1 --trace", "--trace"},
        {"--play 1 --release-at 2", "--release-at"},
        {"--play 1 --hint --release-at 0.2", "the earliest release is 0.5"},
    };
    for (const Case& c : cases) {
        const auto r = RunKelvadi("--headless " + c.args + StoreArg());
        EXPECT_EQ(r.exitCode, 2) << c.args << "\n" << r.output;
        EXPECT_NE(r.output.find(c.reason), std::string::npos) << c.args << "\n" << r.output;
    }
}

// The solver plays its shots in one process, a fresh game each time: the
// outcome must be the game binary's to the last field, shot after shot, and
// a skip of the same angle must be the same shot, also where parts move
// (level 27's bars circle the block: a shot pulled a frame later than the
// skip used to meet them elsewhere).
TEST(ShotDriver, ASessionInOneProcessPlaysEachShotAsTheGameDoes) {
    struct Case {
        int level;
        float angle;
    };
    for (const Case c : {Case{4, 10.0f}, Case{4, 43.5f}, Case{4, -20.0f}, Case{27, -75.75f},
                         Case{27, -74.0f}, Case{27, 81.0f}}) {
        SCOPED_TRACE(fmt::format("level {} angle {}", c.level, c.angle));
        const std::string file = fmt::format("{}/Levels/Level_{}.json", KELVADI_ASSET_DIR, c.level);
        kelvadi::ShotSession session(file, c.level, KELVADI_ASSET_DIR);
        const auto game = RunKelvadi(fmt::format(
            "--headless --no-log --json --level-file {} --shot {}{}", file, c.angle, StoreArg()));
        ASSERT_EQ(game.exitCode, 0) << game.output;
        std::string error;
        const auto result = session.Play(c.angle, 1, error);
        ASSERT_TRUE(result) << error;
        EXPECT_EQ(nlohmann::json::parse(result->ToJson()), LastJsonLine(game.output));
        const auto skip = session.PlayAsSkip(c.angle, error);
        ASSERT_TRUE(skip) << error;
        EXPECT_EQ(skip->ToJson(), result->ToJson());
    }
}

// Shots share one game started again for each: whatever the shot before
// left (a win's results and slow motion, grown pools, routines waiting, the
// clock, a pull timed on moving bars, another level's game in between, a
// skip's angle in the hint data and its overlay, a hint) must not show in
// the next one.
TEST(ShotDriver, AKeptGamePlaysEveryShotAsAFreshGameDoes) {
    enum class Kind { Aimed, Skip, Hint };
    struct Shot {
        int level;
        float angle;
        float releaseAt = -1;  // below 0: at once
        Kind kind = Kind::Aimed;
    };
    std::vector<Shot> shots = {{4, 9.375f},
                               {4, -20.0f},
                               {4, 43.5f},
                               {27, -74.0f},
                               {27, 81.0f, 1.2f},
                               {4, 9.375f},
                               {27, -75.75f, 0.8f},
                               {27, -74.0f, -1, Kind::Skip},
                               {27, 0, -1, Kind::Hint},
                               {27, -74.0f},
                               {27, 30.0f, -1, Kind::Skip},
                               {27, 0, -1, Kind::Hint},
                               {6, 0.0f},
                               {6, 0, -1, Kind::Hint},
                               {6, 0.0f, -1, Kind::Skip}};
    // Whole sweeps, where the balls grow the pools and wins alternate with
    // losses, a skip and the hint among the aimed shots.
    for (const int level : {2, 22}) {
        for (float angle = -90; angle <= 90; angle += 2) {
            shots.push_back({level, angle});
            if (angle == -50 || angle == 40) shots.push_back({level, angle, -1, Kind::Skip});
            if (angle == 0) shots.push_back({level, 0, -1, Kind::Hint});
        }
    }
    auto play = [](kelvadi::ShotSession& s, const Shot& shot, std::string& error) {
        if (shot.kind == Kind::Skip) return s.PlayAsSkip(shot.angle, error);
        if (shot.kind == Kind::Hint) return s.PlayHint(error);
        if (shot.releaseAt >= 0) return s.PlayReleasedAt(shot.angle, shot.releaseAt, error);
        return s.Play(shot.angle, 1, error);
    };
    // The kept games' sessions share one set of data files, as a solver
    // worker's do; the fresh games' have their own.
    const auto shared = std::make_shared<kelvadi::GameAssets>(KELVADI_ASSET_DIR);
    auto session = [&](int level, bool reuse) {
        const std::string file = fmt::format("{}/Levels/Level_{}.json", KELVADI_ASSET_DIR, level);
        auto s = reuse ? std::make_unique<kelvadi::ShotSession>(file, level, shared)
                       : std::make_unique<kelvadi::ShotSession>(file, level, KELVADI_ASSET_DIR);
        s->reuseGame = reuse;
        return s;
    };
    // Every shot on a fresh game first: a fresh game made in between would
    // take the kept one's place.
    auto playAll = [&](bool reuse) {
        std::map<int, std::unique_ptr<kelvadi::ShotSession>> sessions;
        std::vector<std::string> outcomes;
        for (const Shot& shot : shots) {
            auto& s = sessions[shot.level];
            if (!s) s = session(shot.level, reuse);
            std::string error;
            const auto result = play(*s, shot, error);
            outcomes.push_back(result ? result->ToJson() : error);
        }
        return outcomes;
    };
    const std::vector<std::string> fresh = playAll(false);
    const std::vector<std::string> kept = playAll(true);
    for (size_t i = 0; i < shots.size(); ++i)
        EXPECT_EQ(kept[i], fresh[i])
            << "level " << shots[i].level << " angle " << shots[i].angle << " release "
            << shots[i].releaseAt << " kind " << static_cast<int>(shots[i].kind);
}

// Level 6's hint: the ball shoves the push block up over the last star and
// into the pit. The trace shows what the verdict cannot: the block took the
// star, and with no push block left the landing decides at once, while the
// ball still flies.
TEST(ShotDriver, TraceShowsWhoTookTheStarAndThatTheLandingDecides) {
    const auto r = RunKelvadi("--headless --play 6 --hint --trace --json --no-log" + StoreArg());
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const std::vector<nlohmann::json> lines = JsonLines(r.output);
    ASSERT_GE(lines.size(), 3u) << r.output;
    EXPECT_EQ(lines.back()["verdict"], "win");
    std::vector<nlohmann::json> events(lines.begin(), lines.end() - 1);
    auto find = [&](const std::string& event) {
        return std::find_if(events.begin(), events.end(),
                            [&](const nlohmann::json& e) { return e["event"] == event; });
    };
    double last = 0;
    for (const auto& e : events) {
        EXPECT_GE(e["t"].get<double>(), last) << e << ": events come in the order of game time";
        last = e["t"].get<double>();
    }
    const bool blockTookAStar = std::any_of(events.begin(), events.end(), [](const auto& e) {
        return e["event"] == "star" && e["by"] == "Block_Push p1";
    });
    EXPECT_TRUE(blockTookAStar) << r.output;
    const auto landed = find("push_landed"), verdict = find("verdict");
    ASSERT_NE(landed, events.end()) << r.output;
    ASSERT_NE(verdict, events.end()) << r.output;
    EXPECT_EQ((*verdict)["detail"], "win");
    EXPECT_EQ((*verdict)["t"], (*landed)["t"]);
    EXPECT_LT(find("ball_launched") - events.begin(), landed - events.begin());
    EXPECT_EQ(find("ball_ended"), events.end()) << "the ball was still flying: " << r.output;
}

// Stopped half-way (--frames), the report says what is still going on, and
// the picture is the game's at that frame.
TEST(ShotDriver, StoppedMidFlightReportsWhatIsInPlayAndDrawsIt) {
    const std::string picture = ::testing::TempDir() + "/shot-driver-mid-flight.png";
    std::remove(picture.c_str());
    // 1.55 s into level 22's hint: the swung bar has sent the block on its
    // way to the hole, and the ball has not left yet.
    const auto r =
        RunKelvadi("--headless --play 22 --hint --frames 93 --json --no-log --screenshot " +
                   picture + StoreArg());
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const auto j = LastJsonLine(r.output);
    EXPECT_EQ(j["verdict"], "none");
    EXPECT_EQ(j["balls_in_play"], 1);
    EXPECT_EQ(j["push_pending"], true);
    std::ifstream png(picture, std::ios::binary);
    char signature[8] = {};
    png.read(signature, sizeof signature);
    EXPECT_EQ(std::string(signature + 1, 3), "PNG") << "no picture at " << picture;

    const auto won = RunKelvadi("--headless --play 22 --hint --json --no-log --screenshot " +
                                picture + StoreArg());
    ASSERT_EQ(won.exitCode, 0) << won.output;
    EXPECT_EQ(LastJsonLine(won.output)["balls_in_play"], 0);
    EXPECT_EQ(LastJsonLine(won.output)["push_pending"], false);
}
