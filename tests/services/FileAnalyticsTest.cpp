// The desktop's analytics file: a played game's reports read back from it,
// its rotation, and the "service unavailable" setting.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "data/UserEmpty.h"
#include "frontend/HomeManager.h"
#include "helpers/GameHarness.h"
#include "helpers/RunProcess.h"
#include "services/FileAnalytics.h"
#include "services/HandleAnalytics.h"

using namespace testing_helpers;
using kelvadi::FileAnalytics;
using nlohmann::json;
namespace fs = std::filesystem;

namespace {

// Runs FileAnalytics inside a played game, by itself and through the game binary, and reads its
// file back as one JSON object per line. Where a game is running, its start-up brings the service
// up; the rotation test has no game and calls CheckDependencies and SetCollectionEnabled itself
// before it logs.
std::vector<json> ReadLines(const fs::path& file) {
    std::vector<json> lines;
    std::ifstream in(file);
    // json::parse throws on a line that is not whole JSON, so a broken line fails the test; a file
    // that cannot be opened gives an empty list.
    for (std::string line; std::getline(in, line);) lines.push_back(json::parse(line));
    return lines;
}

}  // namespace

TEST(FileAnalytics, APlayedGamesReportsAreReadBackLineByLine) {
    // The state folder does not exist yet: the start-up repair makes it.
    const fs::path folder = TempPath("analytics", "");
    const fs::path file = folder / "Kelvadi" / "analytics.jsonl";
    {
        // The service and the game live only in this block, so both are gone before the file is
        // read back.
        auto service = std::make_shared<FileAnalytics>(FileAnalytics::Options{.file = file});
        GameHarness game({.playLevel = 7, .analytics = service});
        game.RunSeconds(0.5);
        // userPoint is a static, so it is set here and not left to whatever the start-up put
        // there.
        kelvadi::UserEmpty::userPoint = 0;
        game.home()->ConvertStartoHint(nullptr);
        game.home()->Lose_Scene();
        game.RunSeconds(1);
    }
    const std::vector<json> lines = ReadLines(file);
    // Guards the indexing below. The exact count, two start-up lines and four reports, is settled
    // by the comparison at the end.
    ASSERT_GE(lines.size(), 5u);
    EXPECT_EQ(lines[0]["kind"], "user_property");
    EXPECT_EQ(lines[0]["parameters"]["value"], "local");
    EXPECT_EQ(lines[1]["kind"], "user_id");
    EXPECT_EQ(lines[1]["name"], "kelvadi-player");
    std::vector<std::string> seen;
    for (const json& line : lines) {
        ASSERT_TRUE(line.contains("time") && line.contains("screen")) << line.dump();
        // The time differs from run to run, so only its length is checked and it stays out of the
        // joined text.
        EXPECT_EQ(line["time"].get<std::string>().size(), 24u) << line.dump();
        // One string per line makes a mismatch easy to read. dump() writes the keys in sorted
        // order, so the text does not depend on the order they were added.
        seen.push_back(line["kind"].get<std::string>() + " " + line["name"].get<std::string>() +
                       " " + line["parameters"].dump() + " @" + line["screen"].get<std::string>());
    }
    const std::vector<std::string> expected = {
        "screen SCENE_PLAY {\"screen_class\":\"main\"} @SCENE_PLAY",
        "event CONVETER_HINTSKIP {\"HINT\":0} @SCENE_PLAY",
        // The lose screen opens (and reports) as the hub reports the loss.
        "event LEVEL_07 {\"LOSE\":0} @SCENE_PLAY",
        "event LEVEL_07_FAIL_ {} @SCENE_PLAY",
    };
    EXPECT_EQ(std::vector<std::string>(seen.begin() + 2, seen.end()), expected);
}

TEST(FileAnalytics, AFullFileMovesAsideAndANewOneBegins) {
    const fs::path file = TempPath("rotate", ".jsonl");
    // The limit is small enough that eight short events do not fit into one file.
    FileAnalytics service({.file = file, .rotateBytes = 400});
    ASSERT_EQ(service.CheckDependencies(), FileAnalytics::kAvailable);
    service.SetCollectionEnabled(true);
    for (int i = 0; i < 8; ++i) service.LogEvent("LEVEL_" + std::to_string(i), {});
    // The suffix goes after the whole name: x.jsonl becomes x.jsonl.1.
    fs::path older = file;
    older += ".1";
    ASSERT_TRUE(fs::exists(older));
    EXPECT_LE(fs::file_size(file), 400u);
    EXPECT_LE(fs::file_size(older), 400u);
    // Nothing lost but the generation before the one kept, and in order.
    const std::vector<json> kept = ReadLines(older), current = ReadLines(file);
    ASSERT_FALSE(current.empty());
    EXPECT_EQ(current.back()["name"], "LEVEL_7");
    // The two files must join without a gap. If the current file holds 3 lines, they are LEVEL_5
    // to LEVEL_7, so the older one has to end with LEVEL_4, which is 7 - 3.
    EXPECT_EQ(kept.back()["name"].get<std::string>(),
              "LEVEL_" + std::to_string(7 - static_cast<int>(current.size())));
    // A game started on a full file rotates it too, before its first line.
    FileAnalytics next({.file = file, .rotateBytes = fs::file_size(file)});
    // The limit given to next equals the file's present size, so no further line fits and AFTER
    // must stand alone in a new file.
    ASSERT_EQ(next.CheckDependencies(), FileAnalytics::kAvailable);
    next.SetCollectionEnabled(true);
    next.LogEvent("AFTER", {});
    EXPECT_EQ(ReadLines(file).size(), 1u);
}

TEST(FileAnalytics, UnavailableOrUnwritableWritesNothingAndPlayGoesOn) {
    struct Case {
        const char* what;
        FileAnalytics::Options options;
        int status;
    };
    // A plain file used as a parent: no folder can be made beneath it, which forces the failure.
    const fs::path plainFile = WriteTempFile("not-a-folder", "x");
    const Case cases[] = {
        {"the unavailable setting",
         {.file = TempPath("off", "") / "a.jsonl", .unavailable = true},
         FileAnalytics::kUnavailableOther},
        {"a file where the folder should be",
         {.file = plainFile / "a.jsonl"},
         FileAnalytics::kFolderMissing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto service = std::make_shared<FileAnalytics>(c.options);
        GameHarness game({.playLevel = 7, .analytics = service});
        game.RunSeconds(0.5);
        EXPECT_EQ(kelvadi::HandleAnalytics::InstanceAnalytics->dependencyStatus, c.status);
        game.home()->Lose_Scene();
        game.RunSeconds(1);
        EXPECT_TRUE(game.home()->loseScene->gameObject().activeSelf());
        // In the second case the path runs through a plain file; exists() answers that with false
        // and does not throw.
        EXPECT_FALSE(fs::exists(c.options.file));
    }
}

// The game binary: --analytics-log chooses the file; one that cannot be
// written costs a warning and nothing else.
TEST(FileAnalytics, TheCommandLineChoosesTheFileAndABadOneOnlyWarns) {
    const fs::path file = TempPath("cli", "") / "run.jsonl";
    auto r = RunKelvadi("--headless --frames 5 --analytics-log " + file.string());
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(r.output.find("analytics"), std::string::npos) << "a working file says nothing";
    const std::vector<json> lines = ReadLines(file);
    ASSERT_FALSE(lines.empty());
    // Without play the run reaches the home screen within its five frames, and that screen is the
    // last thing reported.
    EXPECT_EQ(lines.back()["name"], "SCENE_HOME");

    const fs::path blocked = WriteTempFile("blocked", "x") / "run.jsonl";
    r = RunKelvadi("--headless --frames 5 --analytics-log " + blocked.string());
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("analytics is unavailable"), std::string::npos) << r.output;
}
