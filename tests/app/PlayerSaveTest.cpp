// Which save a run of the game uses: headless runs keep off the player's
// save unless --store names one, and one save is used by one game at a time.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>

#include "helpers/RunProcess.h"
#include "platform/store/ForeignLockHolder.h"
#include "platform/store/StoreTestSupport.h"

using testing_helpers::RunKelvadi;

namespace {

namespace fs = std::filesystem;

// The unlocked level a save holds, 0 when it holds none.
int UnlockedLevelIn(const fs::path& file) {
    sqlite3* db = nullptr;
    int level = 0;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db,
                           "SELECT int_value FROM prefs WHERE key LIKE "
                           "'ZUNA_BONUCE_UNLOCKED_LEVEL_%'",
                           -1, &statement, nullptr);
        if (statement && sqlite3_step(statement) == SQLITE_ROW)
            level = sqlite3_column_int(statement, 0);
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return level;
}

}  // namespace

TEST(PlayerSave, AHeadlessRunKeepsOffThePlayersSaveUnlessAStoreIsGiven) {
    storetest::TempFolder folder;
    const fs::path dataHome = folder / "data";
    const std::string env = "XDG_DATA_HOME=" + dataHome.string() + " ";
    // Level 6: a win there goes straight to the results (5 brings the wheel).
    const auto played = RunKelvadi("--headless --play 6 --hint --no-log", env);
    ASSERT_EQ(played.exitCode, 0) << played.output;
    EXPECT_NE(played.output.find("win"), std::string::npos) << played.output;
    EXPECT_FALSE(fs::exists(dataHome)) << "the player's data folder was written";

    const fs::path store = folder / "given.db";
    const auto kept =
        RunKelvadi("--headless --play 6 --hint --no-log --store " + store.string(), env);
    ASSERT_EQ(kept.exitCode, 0) << kept.output;
    EXPECT_EQ(UnlockedLevelIn(store), 7);
}

TEST(PlayerSave, ASecondGameOnTheSameSaveSaysSoAndExitsOne) {
    storetest::TempFolder folder;
    const fs::path save = folder / "prefs.db";
    const std::string run = "--headless --frames 1 --store " + save.string();
    storetest::ForeignLockHolder first(save);  // stands for the first copy of the game
    ASSERT_TRUE(first.holds());

    const auto second = RunKelvadi(run);
    EXPECT_EQ(second.exitCode, 1) << second.output;
    EXPECT_NE(second.output.find("already running"), std::string::npos) << second.output;
    EXPECT_FALSE(fs::exists(save)) << "the second copy touched the save";

    first.Kill();
    const auto afterKill = RunKelvadi(run);
    EXPECT_EQ(afterKill.exitCode, 0) << afterKill.output;
}
