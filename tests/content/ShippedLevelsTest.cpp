// Every shipped level is won by its own hint, robustly: the hint, played as
// a skip plays it, wins and collects every star of the level (so all of them
// can be won), and the angles 0.3° either side of it win too. The solver's
// check plays the shots on worker processes with the game's own code, so the
// test stays quick as the game grows.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>

namespace {

std::vector<int> ShippedLevels() {
    std::vector<int> levels;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::string(KELVADI_ASSET_DIR) + "/Levels")) {
        const std::string stem = entry.path().stem().string();
        if (stem.rfind("Level_", 0) == 0) levels.push_back(std::stoi(stem.substr(6)));
    }
    std::sort(levels.begin(), levels.end());
    return levels;
}

}  // namespace

TEST(ShippedLevels, EveryLevelIsWonByItsHintWithEveryStarAndTheAnglesBesideItWin) {
    const std::vector<int> levels = ShippedLevels();
    ASSERT_FALSE(levels.empty());
    for (size_t i = 0; i < levels.size(); ++i)
        EXPECT_EQ(levels[i], static_cast<int>(i) + 1) << "levels are numbered from 1 without gaps";

    std::string command = std::string(KELVADI_SOLVER) + " --check --json --quiet --margin 0.3";
    for (int level : levels)
        command += " " + std::string(KELVADI_ASSET_DIR) + "/Levels/Level_" + std::to_string(level) +
                   ".json";
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    char buffer[4096];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
    pclose(pipe);

    std::vector<int> reported;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        const auto j = nlohmann::json::parse(line, nullptr, false);
        if (j.is_discarded() || !j.contains("level")) {
            ADD_FAILURE() << "the check said: " << line;
            continue;
        }
        reported.push_back(j["level"].get<int>());
        EXPECT_TRUE(j.value("passed", false)) << j.value("problem", j.dump());
    }
    EXPECT_EQ(reported, levels) << "every level is checked once\n" << output;
}
