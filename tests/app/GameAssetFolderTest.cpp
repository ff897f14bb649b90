// Where a program of the game finds its data files, seen from outside: a
// copy of the game in a folder of its own, and folders named explicitly.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "helpers/RunProcess.h"

using testing_helpers::RunCommand;

namespace {

namespace fs = std::filesystem;

// A fresh folder outside the build tree, removed with the fixture.
class LoneFolder : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id and test name keep test programs running at the same time out of each
        // other's folders.
        m_dir = fs::temp_directory_path() /
                ("kelvadi-assets-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that was cut short may have left a folder of the same name, as process ids are
        // reused.
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }
    fs::path m_dir;
};

using ACopiedGame = LoneFolder;

TEST_F(ACopiedGame, RefusesWithEveryPlaceItLookedAndRunsWithItsDataBesideIt) {
    const fs::path game = m_dir / "kelvadi";
    // Only the program is copied, so at first there is no data beside it.
    fs::copy_file(KELVADI_BINARY, game);
    // env -u drops any KELVADI_ASSETS set in the calling shell, which would otherwise name a
    // folder and change the search.
    const std::string run =
        "env -u KELVADI_ASSETS " + game.string() + " --headless --frames 2 --verbose";

    const auto refused = RunCommand(run);
    EXPECT_EQ(refused.exitCode, 1) << refused.output;
    for (const std::string& place :
         {(m_dir / "assets").string() + " (beside the program)",
          (m_dir.parent_path() / "share" / "kelvadi").string() + " (the program's own prefix)",
          std::string("(the installed data folder)"), std::string("--assets DIR")})
        EXPECT_NE(refused.output.find(place), std::string::npos) << place << "\n" << refused.output;
    // A copy is no developer's build: the checkout it came from stays out.
    EXPECT_EQ(refused.output.find("source tree"), std::string::npos) << refused.output;
    // A completed verbose run prints "ran 2 frames", as the second half of this test expects, so
    // "ran " here would mean that frames were played.
    EXPECT_EQ(refused.output.find("ran "), std::string::npos) << "an empty game was started";

    // The same command now succeeds with only this link added. TearDown's remove_all deletes the
    // link itself and does not follow it into the real data.
    fs::create_directory_symlink(KELVADI_ASSET_DIR, m_dir / "assets");
    const auto played = RunCommand(run);
    EXPECT_EQ(played.exitCode, 0) << played.output;
    EXPECT_NE(played.output.find("ran 2 frames"), std::string::npos) << played.output;
}

using AnExplicitFolder = LoneFolder;

TEST_F(AnExplicitFolder, IsTheOnlyPlaceLookedIn) {
    const std::string empty = m_dir.string();
    // The prefix goes before the program as an assignment for env, hence its trailing space; the
    // arguments follow the common options.
    const struct {
        std::string prefix, arguments;
        int exitCode;
        std::string says;
    } cases[] = {
        {"", "--assets " + empty, 1, empty + " (named by --assets)"},
        {"KELVADI_ASSETS=" + empty + " ", "", 1, empty + " (named by $KELVADI_ASSETS)"},
        // The option wins over the environment.
        {"KELVADI_ASSETS=" + empty + " ",
         std::string("--assets ") + KELVADI_ASSET_DIR + " --verbose", 0, "ran 2 frames"},
    };
    for (const auto& c : cases) {
        // With an empty prefix, env simply runs the program in the inherited environment.
        const auto r = RunCommand("env " + c.prefix + KELVADI_BINARY + " --headless --frames 2 " +
                                  c.arguments);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.prefix << c.arguments << "\n" << r.output;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << c.says << "\n" << r.output;
        // Only a refusal lists the places searched, so the successful case has nothing to check
        // here.
        if (c.exitCode != 0) {
            EXPECT_EQ(r.output.find("beside the program"), std::string::npos)
                << "looked further than the named folder:\n"
                << r.output;
        }
    }
}

}  // namespace
