// Which save a run of the game uses: headless runs keep off the player's
// save unless --store names one, and one save is used by one game at a time.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "helpers/RunProcess.h"
#include "platform/store/SaveLock.h"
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
    const auto played = RunKelvadi("--headless --play 5 --hint --no-log", env);
    ASSERT_EQ(played.exitCode, 0) << played.output;
    EXPECT_NE(played.output.find("win"), std::string::npos) << played.output;
    EXPECT_FALSE(fs::exists(dataHome)) << "the player's data folder was written";

    const fs::path store = folder / "given.db";
    const auto kept =
        RunKelvadi("--headless --play 5 --hint --no-log --store " + store.string(), env);
    ASSERT_EQ(kept.exitCode, 0) << kept.output;
    EXPECT_EQ(UnlockedLevelIn(store), 6);
}

TEST(PlayerSave, ASecondGameOnTheSameSaveSaysSoAndExitsOne) {
    storetest::TempFolder folder;
    const fs::path save = folder / "prefs.db";
    const std::string run = "--headless --frames 1 --store " + save.string();
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    std::fflush(nullptr);
    const pid_t pid = ::fork();  // stands for the first copy of the game
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        ::close(ready[0]);
        engine::SaveLock lock(save);
        const char held = lock.IsHeld() ? 1 : 0;
        if (::write(ready[1], &held, 1) != 1) ::_exit(3);
        for (;;) ::pause();
    }
    ::close(ready[1]);
    char held = 0;
    ASSERT_EQ(::read(ready[0], &held, 1), 1);
    ::close(ready[0]);
    ASSERT_EQ(held, 1);

    const auto second = RunKelvadi(run);
    EXPECT_EQ(second.exitCode, 1) << second.output;
    EXPECT_NE(second.output.find("already running"), std::string::npos) << second.output;
    EXPECT_FALSE(fs::exists(save)) << "the second copy touched the save";

    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    const auto afterKill = RunKelvadi(run);
    EXPECT_EQ(afterKill.exitCode, 0) << afterKill.output;
}
