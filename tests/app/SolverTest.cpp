#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct SolverRun {
    int exitCode = -1;
    std::string output;
};

SolverRun Solve(const std::string& arguments) {
    SolverRun r;
    FILE* pipe = popen((std::string(KELVADI_SOLVER) + " " + arguments + " 2>&1").c_str(), "r");
    char buffer[4096];
    size_t n;
    while (pipe && (n = fread(buffer, 1, sizeof buffer, pipe)) > 0) r.output.append(buffer, n);
    const int status = pipe ? pclose(pipe) : -1;
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

}  // namespace

TEST(Solver, FindsTheWinningRangeAndWritesTheHint) {
    const std::string level = std::string(KELVADI_ASSET_DIR) + "/Levels/Level_1.json";
    const std::string hints = ::testing::TempDir() + "/solver-hints.json";
    std::remove(hints.c_str());
    const SolverRun r =
        Solve(level + " --from -1 --to 1 --step 1 --json --write-hints --hints " + hints);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const size_t line = r.output.rfind("\n{");
    const auto j = nlohmann::json::parse(r.output.substr(line == std::string::npos ? 0 : line + 1));
    EXPECT_EQ(j["level"], 1);
    EXPECT_TRUE(j["solved"]);
    EXPECT_FLOAT_EQ(j["hint"].get<float>(), 0.0f) << "the centre of -1..1";
    ASSERT_EQ(j["ranges"].size(), 1u);
    EXPECT_EQ(j["ranges"][0]["stars"], j["stars_total"]);
    EXPECT_EQ(j["skip"]["verdict"], "win") << "the hint played as a skip plays it";

    std::ifstream in(hints);
    std::stringstream text;
    text << in.rdbuf();
    const auto data = nlohmann::json::parse(text.str());
    EXPECT_EQ(data["version"], 1);
    EXPECT_FLOAT_EQ(data["hintEmpties"][0]["ZRotote"][0].get<float>(), 0.0f);
}

TEST(Solver, RefusesFilesItCannotNumberOrPlay) {
    // Names that carry no level number, or one too long to be a level (it
    // once overflowed the number and aborted the solver).
    for (const char* name : {"odd-name.json", "Level_.json", "Level_12.json.bak", "Level_0.json",
                             "Level_251.json", "Level_99999999999.json"}) {
        const std::string odd = ::testing::TempDir() + "/" + name;
        std::ofstream(odd) << "{}";
        const SolverRun r = Solve(odd);
        EXPECT_EQ(r.exitCode, 2) << name << ": " << r.output;
        EXPECT_NE(r.output.find("must be named Level_N.json"), std::string::npos) << r.output;
    }
    const std::string broken = ::testing::TempDir() + "/Level_7.json";
    std::ofstream(broken) << R"({"version": 1, "root": {}})";
    const SolverRun r = Solve(broken + " --from 0 --to 0");
    EXPECT_EQ(r.exitCode, 2) << r.output;
    EXPECT_NE(r.output.find("Level_7"), std::string::npos) << r.output;
}

TEST(Solver, CheckNamesTheLevelWhoseHintDoesNotHold) {
    // Level 2's layout under level 1's name: level 1's hint (straight up)
    // hits the shelf there.
    const std::string dir = ::testing::TempDir() + "/solver-check";
    std::filesystem::create_directories(dir);
    std::filesystem::copy_file(std::string(KELVADI_ASSET_DIR) + "/Levels/Level_2.json",
                               dir + "/Level_1.json",
                               std::filesystem::copy_options::overwrite_existing);
    const SolverRun bad = Solve(dir + "/Level_1.json --check --json");
    EXPECT_EQ(bad.exitCode, 1) << bad.output;
    const auto j = nlohmann::json::parse(bad.output.substr(bad.output.rfind('{')), nullptr, false);
    EXPECT_FALSE(j.value("passed", true)) << bad.output;
    EXPECT_NE(j.value("problem", "").find("level 1"), std::string::npos) << bad.output;

    const SolverRun good = Solve(std::string(KELVADI_ASSET_DIR) + "/Levels/Level_2.json --check");
    EXPECT_EQ(good.exitCode, 0) << good.output;
}

TEST(Solver, AnswersHelpAndVersionAndNamesWhatItRefuses) {
    struct Case {
        const char* args;
        int exitCode;
        const char* says;
    };
    const Case cases[] = {
        {"--help", 0, "Usage: kelvadi-solve"},
        {"--version", 0, KELVADI_VERSION},
        {"--bogus", 2, "--bogus"},
        {"--bogus " KELVADI_ASSET_DIR "/Levels/Level_1.json", 2, "--bogus"},
        {"", 2, "no level file"},
        {"--step 0 " KELVADI_ASSET_DIR "/Levels/Level_1.json", 2, "--step"},
        {"--check --rules " KELVADI_ASSET_DIR "/Levels/Level_1.json", 2, "excludes"},
        {"--plot /tmp/x.png " KELVADI_ASSET_DIR "/Levels/Level_1.json", 2, "add --report"},
        {"--report --hints /nonexistent/hints.json " KELVADI_ASSET_DIR "/Levels/Level_1.json", 2,
         "no such file"},
        {"--report --target " KELVADI_ASSET_DIR "/Levels/Level_1.json " KELVADI_ASSET_DIR
         "/Levels/Level_1.json",
         2, "not a target curve"},
    };
    for (const Case& c : cases) {
        const SolverRun r = Solve(c.args);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.args << "\n" << r.output;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << c.args << "\n" << r.output;
        EXPECT_EQ(r.output.find("levels is required"), std::string::npos) << c.args;
    }
}

// Level 27's bars circle its block, so a shot is only the skip's when it is
// pulled in the same frame; and between two swept angles nothing is known.
// The default sweep used to pick -75.75, a range centre it had never played,
// on shots pulled a frame later than a skip pulls: as a skip it lost.
TEST(Solver, TheSweptHintOfATimedLevelWinsAsASkipAndShowsProgress) {
    const SolverRun r = Solve(std::string(KELVADI_ASSET_DIR) + "/Levels/Level_27.json --json");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("sweep: level 27 done (361 shots)"), std::string::npos)
        << "a line per level when standard error is no terminal\n"
        << r.output;
    const auto j = nlohmann::json::parse(r.output.substr(r.output.rfind("\n{") + 1));
    EXPECT_EQ(j["skip"]["verdict"], "win");
    EXPECT_EQ(j["skip"]["stars"], j["stars_total"]);
    const float hint = j["hint"].get<float>();
    EXPECT_FLOAT_EQ(hint * 2, std::round(hint * 2)) << "a swept angle: " << hint;
}

// Workers take runs of shots and share the game's data files between the
// levels they play: neither may change a shot. Level 2's layout under level
// 1's name sits beside the real level 1, so that a worker playing both maps
// one resource to two files in turn.
TEST(Solver, WorkersAndSharedDataFilesPlayEachLevelAsItPlaysAlone) {
    const std::string dir = ::testing::TempDir() + "/solver-workers";
    std::filesystem::create_directories(dir);
    const std::string levels = std::string(KELVADI_ASSET_DIR) + "/Levels/";
    std::filesystem::copy_file(levels + "Level_2.json", dir + "/Level_1.json",
                               std::filesystem::copy_options::overwrite_existing);
    const std::vector<std::string> files = {levels + "Level_1.json", dir + "/Level_1.json",
                                            levels + "Level_4.json"};
    const std::string options = " --json --quiet --step 3 --to 30";
    std::string all, alone;
    for (const std::string& f : files) {
        all += " " + f;
        const SolverRun r = Solve(f + options + " --jobs 1");
        ASSERT_EQ(r.exitCode, 0) << f << ": " << r.output;
        alone += r.output;
    }
    for (const char* jobs : {" --jobs 1", " --jobs 3"}) {
        const SolverRun r = Solve(all + options + jobs);
        ASSERT_EQ(r.exitCode, 0) << jobs << ": " << r.output;
        EXPECT_EQ(r.output, alone) << jobs;
    }
}
