// Every shipped level is won by its own hint, robustly: the angles 0.3°
// either side of the hint win too, and the hint itself collects every star
// of the level (so all of them can be won). Levels run in parallel, each in its own
// game process, so the check stays quick as the game grows.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fmt/format.h>
#include <future>
#include <nlohmann/json.hpp>
#include <thread>

#include "helpers/RunProcess.h"

namespace {

struct Outcome {
    int level = 0;
    std::string problem;  // empty when the level passed
};

nlohmann::json Shot(int level, const std::string& how) {
    const auto r = testing_helpers::RunKelvadi(fmt::format(
        "--headless --no-log --json --play {} {} --store {}/shipped-{}.db", level, how, ::testing::TempDir(), level));
    if (r.exitCode != 0) return {{"error", r.output}};
    const size_t start = r.output.rfind('{');
    return nlohmann::json::parse(r.output.substr(start == std::string::npos ? 0 : start), nullptr, false);
}

Outcome CheckLevel(int level) {
    const nlohmann::json hint = Shot(level, "--hint");
    if (hint.is_discarded() || hint.contains("error") || hint.value("verdict", "") != "win")
        return {level, fmt::format("level {}: its hint does not win: {}", level, hint.dump())};
    const float angle = hint["angle"].get<float>();
    if (hint.value("stars", -1) != hint.value("stars_total", -2))
        return {level, fmt::format("level {}: its hint wins with {} of its {} stars", level, hint.value("stars", 0),
                                   hint.value("stars_total", 0))};
    for (float delta : {-0.3f, 0.3f}) {
        const nlohmann::json near = Shot(level, fmt::format("--shot {}", angle + delta));
        if (near.is_discarded() || near.value("verdict", "") != "win")
            return {level, fmt::format("level {}: the hint {} wins but {} does not: {}", level, angle, angle + delta,
                                       near.dump())};
    }
    return {level, {}};
}

std::vector<int> ShippedLevels() {
    std::vector<int> levels;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(KELVADI_ASSET_DIR) + "/Levels")) {
        const std::string stem = entry.path().stem().string();
        if (stem.rfind("Level_", 0) == 0) levels.push_back(std::stoi(stem.substr(6)));
    }
    std::sort(levels.begin(), levels.end());
    return levels;
}

}  // namespace

TEST(ShippedLevels, EveryLevelIsWonByItsHintAndTheAnglesBesideIt) {
    const std::vector<int> levels = ShippedLevels();
    ASSERT_FALSE(levels.empty());
    for (size_t i = 0; i < levels.size(); ++i) EXPECT_EQ(levels[i], static_cast<int>(i) + 1) << "levels are numbered from 1 without gaps";

    const size_t workers = std::max(2u, std::thread::hardware_concurrency());
    std::vector<std::future<Outcome>> running;
    std::vector<Outcome> outcomes;
    for (int level : levels) {
        if (running.size() >= workers) {
            outcomes.push_back(running.front().get());
            running.erase(running.begin());
        }
        running.push_back(std::async(std::launch::async, CheckLevel, level));
    }
    for (auto& f : running) outcomes.push_back(f.get());
    for (const Outcome& o : outcomes) EXPECT_TRUE(o.problem.empty()) << o.problem;
}
