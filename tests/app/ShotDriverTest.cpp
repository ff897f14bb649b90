#include <fmt/format.h>
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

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

nlohmann::json LastJsonLine(const std::string& output) {
    const size_t start = output.rfind("\n{");
    return nlohmann::json::parse(output.substr(start == std::string::npos ? 0 : start + 1));
}

}  // namespace

TEST(ShotDriver, ReportsTheOutcomeAndRepeatsItExactly) {
    const auto a =
        RunKelvadi("--headless --play 4 --shot 10 --pull 0.8 --json --no-log" + StoreArg());
    ASSERT_EQ(a.exitCode, 0) << a.output;
    const auto j = LastJsonLine(a.output);
    for (const char* key :
         {"level", "angle", "pull", "verdict", "stars", "stars_total", "targets_total",
          "targets_done", "balls_used", "balls_allowed", "game_time"})
        EXPECT_TRUE(j.contains(key)) << key;
    EXPECT_EQ(j["level"], 4);
    EXPECT_EQ(j["verdict"], "win");
    EXPECT_EQ(j["balls_used"], 1);
    EXPECT_EQ(j["stars_total"], 3);
    const auto b =
        RunKelvadi("--headless --play 4 --shot 10 --pull 0.8 --json --no-log" + StoreArg());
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
    };
    for (const Case& c : cases) {
        const auto r = RunKelvadi("--headless " + c.args + StoreArg());
        EXPECT_EQ(r.exitCode, 2) << c.args << "\n" << r.output;
        EXPECT_NE(r.output.find(c.reason), std::string::npos) << c.args << "\n" << r.output;
    }
}

// The solver plays its shots in one process, a fresh game each time: the
// outcome must be the game binary's to the last field, shot after shot, and
// a skip of the same angle must play the same.
TEST(ShotDriver, ASessionInOneProcessPlaysEachShotAsTheGameDoes) {
    const std::string file = std::string(KELVADI_ASSET_DIR) + "/Levels/Level_4.json";
    kelvadi::ShotSession session(file, 4, KELVADI_ASSET_DIR);
    for (const float angle : {10.0f, 43.5f, -20.0f}) {
        SCOPED_TRACE(angle);
        const auto game = RunKelvadi(fmt::format(
            "--headless --no-log --json --level-file {} --shot {}{}", file, angle, StoreArg()));
        ASSERT_EQ(game.exitCode, 0) << game.output;
        std::string error;
        const auto result = session.Play(angle, 1, error);
        ASSERT_TRUE(result) << error;
        EXPECT_EQ(nlohmann::json::parse(result->ToJson()), LastJsonLine(game.output));
        const auto skip = session.PlayAsSkip(angle, error);
        ASSERT_TRUE(skip) << error;
        EXPECT_EQ(skip->verdict, result->verdict);
        EXPECT_EQ(skip->stars, result->stars);
    }
}
