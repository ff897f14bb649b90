// The SQLite store's promises about the disk: a flush survives a kill, damage
// is kept aside and healed from the backup, faults are reported and retried.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <optional>
#include <random>

#include "platform/store/SqlitePreferenceStore.h"
#include "platform/store/StoreTestSupport.h"

namespace {

namespace fs = std::filesystem;
using engine::SqlitePreferenceStore;
using storetest::NamesContaining;
using storetest::PermissionsAreEnforced;
using storetest::ReadBytes;
using storetest::TempFolder;
using storetest::WriteBytes;

constexpr int kSeedKeys = 400;  // enough for the table to span several pages

// The plain key "level" is not among the seed keys, so tests can use it to tell later writes from
// the seed.
std::string SeedKey(int i) {
    return "level-" + std::to_string(i) + "-best-score";
}

// Returns null after reporting a failure, so callers assert the result. Child processes call Open
// directly instead, since a test failure recorded there would not reach the parent.
std::unique_ptr<SqlitePreferenceStore> OpenStore(const fs::path& file) {
    std::string error;
    auto store = SqlitePreferenceStore::Open(file, &error);
    EXPECT_TRUE(store) << error;
    return store;
}

// Two sessions: the first saves the seed values, the second opens the file
// again and so leaves a backup holding them.
void SaveSeedWithBackup(const fs::path& file) {
    {
        // The inner block closes this store before the next opening, so the two sessions do not
        // overlap.
        auto store = OpenStore(file);
        ASSERT_TRUE(store);
        for (int i = 0; i < kSeedKeys; ++i) store->SetInt(SeedKey(i), i);
        store->SetString("name", "Ada");
        ASSERT_TRUE(store->Flush());
    }
    // The unnamed store is closed again within this statement. Callers count on the backup being
    // in place once it is gone.
    ASSERT_TRUE(OpenStore(file));
}

void ExpectSeed(const SqlitePreferenceStore& store) {
    EXPECT_EQ(store.GetString("name"), "Ada");
    // The default of -1 matches no seed value; with the usual 0, a lost key number 0 would pass
    // unseen. The assertion stops at the first mismatch rather than reporting up to 400.
    for (int i = 0; i < kSeedKeys; ++i) ASSERT_EQ(store.GetInt(SeedKey(i), -1), i);
}

// Works on the file through SQLite itself, past the store, and creates it when missing. The SQL
// may hold several statements. The connection is closed at the end so that the store under test
// finds the file free.
void MakeSqliteFile(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// The same size and seed give the same bytes on every run, so a failure can be repeated; different
// seeds keep two damaged files distinguishable.
std::string RandomBytes(size_t size, unsigned seed) {
    std::mt19937 random(seed);
    std::string bytes(size, '\0');
    for (char& c : bytes) c = static_cast<char>(random() & 0xff);
    return bytes;
}

// Runs `body` in a child process that is expected to end by SIGKILL.
void RunChildUntilKilled(const std::function<void()>& body) {
    // Buffered output is written out before the fork, or the child would carry a copy of it that
    // could be printed twice.
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    // The child must not return from here, or it would go on running the remaining tests beside
    // the parent.
    if (pid == 0) {
        body();
        ::_exit(3);  // the body did not kill itself
    }
    int status = 0;
    // Bodies leave with 2 when the open fails and 4 when the flush fails. The status printed is
    // the raw one from waitpid, so on Linux an exit with 4 shows as 1024 (4 * 256).
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "child ended with status " << status;
}

// ---------------------------------------------------------------------------
// Durability

struct KillCase {
    const char* name;
    bool autoFlush;  // else an explicit Flush before the kill
};
// GoogleTest finds this by its name and argument type and prints the case's name instead of the
// bytes of the struct.
void PrintTo(const KillCase& c, std::ostream* out) {
    *out << c.name;
}

class SqlitePreferenceStoreKill : public ::testing::TestWithParam<KillCase> {};

TEST_P(SqlitePreferenceStoreKill, ValueSurvivesAKillRightAfterItWasSaved) {
    TempFolder folder;
    const fs::path file = folder / "prefs.db";
    RunChildUntilKilled([&] {
        auto store = SqlitePreferenceStore::Open(file);
        if (!store) ::_exit(2);
        // With auto flush on, no Flush follows, so both values must have reached the file by the
        // time their setters return. SIGKILL runs no destructor that could still save them.
        store->SetAutoFlush(GetParam().autoFlush);
        store->SetInt("level", 42);
        store->SetString("skin", "gold");
        if (!GetParam().autoFlush && !store->Flush()) ::_exit(4);
        ::raise(SIGKILL);
    });
    // The values live only in the write-ahead log the killed process left.
    EXPECT_TRUE(fs::exists(folder / "prefs.db-wal"));
    // Opening the file again has to bring the values back from the log.
    auto store = OpenStore(file);
    ASSERT_TRUE(store);
    EXPECT_EQ(store->GetInt("level"), 42);
    EXPECT_EQ(store->GetString("skin"), "gold");
}

INSTANTIATE_TEST_SUITE_P(Saving, SqlitePreferenceStoreKill,
                         ::testing::Values(KillCase{"Flush", false}, KillCase{"AutoFlush", true}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(SqlitePreferenceStore, PendingChangesAreSavedWhenTheStoreCloses) {
    TempFolder folder;
    const fs::path file = folder / "prefs.db";
    // The store is a temporary that is destroyed at the end of the statement, and no Flush is
    // called, so closing alone has to save the value.
    OpenStore(file)->SetInt("stars", 3);
    EXPECT_EQ(OpenStore(file)->GetInt("stars"), 3);
}

// A row the game did not write that way is read as the text it holds, so
// that the game sees it and keeps it rather than writing over it unseen.
TEST(SqlitePreferenceStore, ARowOfTheWrongKindIsReadAsItsText) {
    TempFolder folder;
    const fs::path file = folder / "prefs.db";
    {
        auto store = OpenStore(file);
        ASSERT_TRUE(store);
        // The rows are made by the store itself, so that the updates below have rows to change in
        // the store's own table.
        for (const char* key : {"level", "huge", "null", "stars"}) store->SetInt(key, 1);
    }
    // Runs while no store is open, so the next opening has to read the changed rows from the file.
    MakeSqliteFile(file,
                   "UPDATE prefs SET int_value = '251x' WHERE key = 'level';"
                   "UPDATE prefs SET int_value = 1099511627776 WHERE key = 'huge';"
                   "UPDATE prefs SET kind = 1, int_value = NULL WHERE key = 'null';"
                   "UPDATE prefs SET kind = 1, int_value = NULL, text_value = '3' "
                   "WHERE key = 'stars';");
    auto store = OpenStore(file);
    ASSERT_TRUE(store);
    EXPECT_EQ(store->GetString("level"), "251x");
    // The number is 2 to the power of 40. Cut down to 32 bits it would read as 0, a believable but
    // false value, so no int is given and the full digits stay readable as text.
    EXPECT_EQ(store->FindInt("huge"), std::nullopt);
    EXPECT_EQ(store->GetString("huge"), "1099511627776");
    // A row with no value in either column still counts as present.
    EXPECT_TRUE(store->HasKey("null"));
    EXPECT_EQ(store->GetInt("stars"), 3);
}

// ---------------------------------------------------------------------------
// Damaged files

struct DamageCase {
    const char* name;
    // Runs on a store that was closed cleanly and has a backup with the seed values.
    std::function<void(const fs::path& file)> damage;
    size_t keptAside;  // how many files are renamed aside (none is deleted)
    // Set for a case that works by taking permissions away, which has no effect for root.
    bool needsPermissions = false;
};
void PrintTo(const DamageCase& c, std::ostream* out) {
    *out << c.name;
}

// Each entry spoils the file in its own way, and the same test expects the seed back from the
// backup. The cut in the first one never falls on a 4096-byte page boundary: a file of 40960 bytes
// shrinks to 20580, which is five pages and 100 bytes.
const DamageCase kDamageCases[] = {
    {"Truncated", [](const fs::path& f) { fs::resize_file(f, fs::file_size(f) / 2 + 100); }, 1},
    {"RandomBytes", [](const fs::path& f) { WriteBytes(f, RandomBytes(fs::file_size(f), 7)); }, 1},
    {"TextFile", [](const fs::path& f) { WriteBytes(f, "level=7\n"); }, 1},
    {"EmptyWithBackup", [](const fs::path& f) { fs::resize_file(f, 0); }, 1},
    {"ZeroedLastPage",
     [](const fs::path& f) {
         std::string bytes = ReadBytes(f);
         // With at least three pages, the last one is not the first page, which holds the database
         // header; the header stays intact and the damage lies deeper in.
         ASSERT_GE(bytes.size(), 3u * 4096u);
         std::fill(bytes.end() - 4096, bytes.end(), '\0');
         WriteBytes(f, bytes);
     },
     1},
    // A full read of the table steps over a damaged free-page list, which
    // would spoil later writes; only the integrity check sees it.
    {"ZeroedFreePageList",
     [](const fs::path& f) {
         {
             auto store = SqlitePreferenceStore::Open(f);
             ASSERT_TRUE(store);
             // A text of 40000 bytes takes about ten pages of 4096. It is flushed before it is
             // deleted, so that the pages are really in use first and then move to the free list.
             store->SetString("replay", std::string(40000, 'r'));
             ASSERT_TRUE(store->Flush());
             store->DeleteKey("replay");
             ASSERT_TRUE(store->Flush());
         }
         // The block above has closed the store, so its changes are in the main file and not just
         // in the log.
         std::string bytes = ReadBytes(f);
         ASSERT_GE(bytes.size(), 100u);
         uint32_t trunk = 0;  // first free-list page, big-endian at offset 32
         // Puts the number together from its highest byte down: the bytes 0, 0, 0, 18 give page
         // 18.
         for (int i = 32; i < 36; ++i) trunk = trunk << 8 | static_cast<unsigned char>(bytes[i]);
         // Pages count from 1, and page 1 holds the header, so a free page has a higher number.
         // Zero would mean that the free list is empty and the case tests nothing.
         ASSERT_GT(trunk, 1u);
         ASSERT_LE(trunk * 4096u, bytes.size());
         // Page numbers start at 1 but offsets at 0: page 18 begins at byte 17 * 4096 = 69632.
         std::fill_n(bytes.begin() + (trunk - 1) * 4096, 4096, '\0');
         WriteBytes(f, bytes);
     },
     1},
    {"OtherProgramsDatabase",
     [](const fs::path& f) {
         // The old file has to go first, or SQLite would open it and add the table beside prefs.
         // What results is a valid database that merely lacks the store's table.
         fs::remove(f);
         MakeSqliteFile(f, "CREATE TABLE scores (player TEXT, points INTEGER);");
     },
     1},
    {"Missing", [](const fs::path& f) { fs::remove(f); }, 0},
    // A log replayed into the restored file would mix two databases.
    {"MissingWithItsLogLeft",
     [](const fs::path& f) {
         RunChildUntilKilled([&] {
             auto store = SqlitePreferenceStore::Open(f);
             if (!store) ::_exit(2);
             // The value differs from the seed's 5, so if the log left behind were replayed into
             // the restored file, ExpectSeed would fail on this key.
             store->SetInt(SeedKey(5), -5);
             if (!store->Flush()) ::_exit(4);
             ::raise(SIGKILL);
         });
         // The main file goes while its log and shared-memory file stay; these are the two files
         // expected aside.
         fs::remove(f);
     },
     2},
    {"Unreadable", [](const fs::path& f) { fs::permissions(f, fs::perms::none); }, 1, true},
};

class SqlitePreferenceStoreDamage : public ::testing::TestWithParam<DamageCase> {};

TEST_P(SqlitePreferenceStoreDamage, KeepsTheFileAsideAndRestoresTheBackup) {
    TempFolder folder;
    const fs::path file = folder / "prefs.db";
    // Checked before anything is prepared: where permissions are not enforced, the file would stay
    // readable and there would be no damage to heal.
    if (GetParam().needsPermissions && !PermissionsAreEnforced(folder.Path())) {
        GTEST_SKIP() << "file permissions are not enforced for this user (root)";
    }
    SaveSeedWithBackup(file);
    ASSERT_FALSE(fs::exists(folder / "prefs.db-wal"));  // closed cleanly: all in the main file
    GetParam().damage(file);
    // Taken after the damage and before the store opens, to compare with the file set aside. It
    // stays empty when the file is gone or cannot be read.
    std::optional<std::string> damagedBytes;
    if (!GetParam().needsPermissions && fs::exists(file)) damagedBytes = ReadBytes(file);

    {
        auto store = OpenStore(file);
        ASSERT_TRUE(store);
        EXPECT_TRUE(store->IsWritable());
        ExpectSeed(*store);
        // Writing a new value shows that the restored store can save again; the second opening
        // further down checks that the value lasted.
        store->SetInt("after", 1);
        EXPECT_TRUE(store->Flush());
    }
    const auto aside = NamesContaining(folder.Path(), ".damaged-");
    // Asserted rather than expected, because the names are indexed below.
    ASSERT_EQ(aside.size(), GetParam().keptAside);
    // rfind with position 0 can match at the start alone, so this asks whether the name begins
    // with the prefix.
    for (const auto& name : aside) EXPECT_EQ(name.rfind("prefs.db.damaged-", 0), 0u) << name;
    if (damagedBytes) {
        EXPECT_EQ(ReadBytes(folder / aside[0]), *damagedBytes);
    }
    // The restored file is a sound database again.
    auto store = OpenStore(file);
    ASSERT_TRUE(store);
    ExpectSeed(*store);
    EXPECT_EQ(store->GetInt("after"), 1);
}

INSTANTIATE_TEST_SUITE_P(Files, SqlitePreferenceStoreDamage, ::testing::ValuesIn(kDamageCases),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(SqlitePreferenceStore, DamagedFileGoesAsideTogetherWithItsWriteAheadLog) {
    TempFolder folder;
    const fs::path file = folder / "prefs.db";
    SaveSeedWithBackup(file);
    RunChildUntilKilled([&] {
        auto store = SqlitePreferenceStore::Open(file);
        if (!store) ::_exit(2);
        // Flushed but never folded into the main file, since the child dies before it can close
        // the store.
        store->SetInt("level", 9);
        if (!store->Flush()) ::_exit(4);
        ::raise(SIGKILL);
    });
    // Read before the store opens again, as that moves the log aside.
    const std::string wal = ReadBytes(folder / "prefs.db-wal");
    ASSERT_FALSE(wal.empty());
    WriteBytes(file, RandomBytes(fs::file_size(file), 11));

    auto store = OpenStore(file);
    ASSERT_TRUE(store);
    ExpectSeed(*store);
    EXPECT_FALSE(store->HasKey("level"));  // that lived only in the log of the damaged file
    const auto aside = NamesContaining(folder.Path(), ".damaged-");
    ASSERT_EQ(aside.size(), 3u);  // the file, its -shm and its -wal, under one name
    // The names come sorted: the bare name first, then -shm, then -wal. The shared stem keeps the
    // log matched to its database, so the pair can still be examined together.
    EXPECT_EQ(aside[1], aside[0] + "-shm");
    EXPECT_EQ(aside[2], aside[0] + "-wal");
    EXPECT_EQ(ReadBytes(folder / aside[2]), wal);
}

TEST(SqlitePreferenceStore, EmptyFileWithAWriteAheadLogGoesAsideEvenWithoutABackup) {
    TempFolder folder;
    const fs::path file = folder / "prefs.db";
    RunChildUntilKilled([&] {
        auto store = SqlitePreferenceStore::Open(file);
        if (!store) ::_exit(2);
        store->SetInt("level", 9);
        if (!store->Flush()) ::_exit(4);
        ::raise(SIGKILL);
    });
    // Without a backup there is nothing to restore. The log beside the empty file shows that it
    // once held data, so it must not pass for a new store and have its log overwritten.
    fs::remove(SqlitePreferenceStore::BackupPathFor(file));
    fs::resize_file(file, 0);
    const std::string wal = ReadBytes(folder / "prefs.db-wal");
    ASSERT_FALSE(wal.empty());

    auto store = OpenStore(file);
    ASSERT_TRUE(store);
    // The saved value is not brought back from the log, but the log's bytes are kept unchanged
    // beside the store.
    EXPECT_FALSE(store->HasKey("level"));
    const auto aside = NamesContaining(folder.Path(), ".damaged-");
    ASSERT_EQ(aside.size(), 3u);
    EXPECT_EQ(ReadBytes(folder / aside[2]), wal);
}

TEST(SqlitePreferenceStore, WithTheBackupDamagedTooItStartsFromDefaultsAndKeepsBoth) {
    TempFolder folder;
    const fs::path file = folder / "prefs.db";
    SaveSeedWithBackup(file);
    // Different seeds and contents let the checks below tell which kept file was the store and
    // which the backup.
    const std::string damagedFile = RandomBytes(fs::file_size(file), 21);
    const std::string damagedBackup = RandomBytes(4096, 22);
    WriteBytes(file, damagedFile);
    WriteBytes(SqlitePreferenceStore::BackupPathFor(file), damagedBackup);

    auto store = OpenStore(file);
    ASSERT_TRUE(store);
    EXPECT_FALSE(store->HasKey("name"));
    const auto aside = NamesContaining(folder.Path(), ".damaged-");
    // After the common "prefs.db." the names go on with "bak" and "damaged", and b sorts before d.
    ASSERT_EQ(aside.size(), 2u);  // prefs.db.bak.damaged-... sorts first
    EXPECT_EQ(ReadBytes(folder / aside[0]), damagedBackup);
    EXPECT_EQ(ReadBytes(folder / aside[1]), damagedFile);
    // The fresh store makes a backup of its own, so the path is filled again although the damaged
    // one was moved away.
    EXPECT_TRUE(store->WaitForBackup());
    EXPECT_TRUE(fs::exists(SqlitePreferenceStore::BackupPathFor(file)));
}

// Opening refreshes the backup beside the store: writes made meanwhile reach
// the file, the backup is a sound copy holding at least what was opened, and
// a refresh that cannot be made is reported without costing a write.
TEST(SqlitePreferenceStore, TheBackupIsRefreshedBesideWritesMadeRightAfterOpen) {
    TempFolder folder;
    const fs::path file = folder / "prefs.db";
    SaveSeedWithBackup(file);
    const fs::path backup = SqlitePreferenceStore::BackupPathFor(file);
    // With the old backup gone, the one examined later must have been made during the session
    // below.
    fs::remove(backup);
    {
        auto store = OpenStore(file);
        ASSERT_TRUE(store);
        // The flushes start right after the open, while the refresh may still be running, and none
        // of them may fail because of it.
        for (int i = 0; i < 50; ++i) {
            store->SetInt("late", i);
            ASSERT_TRUE(store->Flush());
        }
        EXPECT_TRUE(store->WaitForBackup());
        EXPECT_TRUE(store->WaitForBackup()) << "a second wait has nothing to wait for";
    }
    EXPECT_FALSE(fs::exists(folder / "prefs.db.bak.tmp"));
    // The backup is opened through a copy, so that whatever the store creates while opening goes
    // under the copy's name and the real backup stays as it is.
    fs::copy_file(backup, folder / "copy.db");
    auto fromBackup = OpenStore(folder / "copy.db");
    ASSERT_TRUE(fromBackup);
    ExpectSeed(*fromBackup);
    // The loop's last value is 49, and -1 would mean that the key was lost.
    EXPECT_EQ(OpenStore(file)->GetInt("late", -1), 49);

    // A folder in the way of the backup's temporary copy.
    fs::create_directories(folder / "prefs.db.bak.tmp" / "in-the-way");
    // Read once the obstacle is in place and before the store opens, so it is the backup that the
    // failing refresh has to leave alone.
    const std::string before = ReadBytes(backup);
    auto store = OpenStore(file);
    ASSERT_TRUE(store);
    store->SetInt("after", 1);
    EXPECT_TRUE(store->Flush());
    // The failed refresh shows up here alone; the open and the flush before it both succeeded.
    EXPECT_FALSE(store->WaitForBackup());
    EXPECT_EQ(ReadBytes(backup), before) << "the last good backup stays";
    EXPECT_TRUE(fs::exists(folder / "prefs.db.bak.tmp" / "in-the-way"));
}

TEST(SqlitePreferenceStore, DamageTwiceInOneSecondKeepsBothCopies) {
    TempFolder folder;
    const fs::path file = folder / "prefs.db";
    SaveSeedWithBackup(file);
    std::vector<std::string> written;
    // The first round heals the file from the backup and the second needs that backup again, so
    // healing must not use it up. Both kept files need their own name even when the clock has not
    // moved on a second.
    for (unsigned round = 0; round < 2; ++round) {
        written.push_back(RandomBytes(5000, 100 + round));
        WriteBytes(file, written.back());
        auto store = OpenStore(file);
        ASSERT_TRUE(store);
        ExpectSeed(*store);
    }
    std::vector<std::string> kept;
    for (const auto& name : NamesContaining(folder.Path(), ".damaged-")) {
        kept.push_back(ReadBytes(folder / name));
    }
    // Both lists are sorted because the order of the kept names need not follow the order in which
    // the damage was done.
    std::sort(kept.begin(), kept.end());
    std::sort(written.begin(), written.end());
    EXPECT_EQ(kept, written);
}

// ---------------------------------------------------------------------------
// Something else at the file's path

TEST(SqlitePreferenceStore, FolderAtThePathIsLeftAloneAndTheBackupServesUntilItIsGone) {
    TempFolder folder;
    const fs::path file = folder / "prefs.db";
    SaveSeedWithBackup(file);
    fs::remove(file);
    fs::create_directory(file);
    // A file inside gives the folder content that would be lost if the store cleared the path for
    // itself.
    WriteBytes(file / "notes.txt", "mine");

    auto store = OpenStore(file);
    ASSERT_TRUE(store);
    // The store serves the backup's values but knows that it cannot save, so a failed flush keeps
    // the change in memory and nothing on disk is moved.
    EXPECT_FALSE(store->IsWritable());
    ExpectSeed(*store);
    store->SetInt("level", 6);
    EXPECT_FALSE(store->Flush());
    EXPECT_EQ(store->GetInt("level"), 6);
    EXPECT_EQ(ReadBytes(file / "notes.txt"), "mine");
    EXPECT_TRUE(NamesContaining(folder.Path(), ".damaged-").empty());

    // Once the path is free, the same store recovers on its next flush, without being opened
    // again. It must write the seed values as well as the new level, since no file is left there
    // to add to.
    fs::rename(file, folder / "moved-by-the-player");
    EXPECT_TRUE(store->Flush());
    EXPECT_TRUE(store->IsWritable());
    store.reset();
    store = OpenStore(file);
    ASSERT_TRUE(store);
    ExpectSeed(*store);
    EXPECT_EQ(store->GetInt("level"), 6);
}

TEST(SqlitePreferenceStore, FileThatReplacesTheFolderIsKeptRatherThanWrittenOver) {
    TempFolder folder;
    const fs::path file = folder / "prefs.db";
    SaveSeedWithBackup(file);
    const fs::path copy = folder / "copy.db";
    // Stands in for a save brought in from elsewhere; it is copied while the original is still in
    // place.
    fs::copy_file(file, copy);
    fs::remove(file);
    fs::create_directory(file);

    auto store = OpenStore(file);
    ASSERT_TRUE(store);
    store->SetInt("level", 6);
    fs::remove(file);
    fs::copy_file(copy, file);  // a save the session never read
    // The flush succeeds for this session's values, but moves the unknown file aside first, under
    // .replaced- and not .damaged-, as nothing is wrong with its content.
    EXPECT_TRUE(store->Flush());
    EXPECT_EQ(NamesContaining(folder.Path(), ".replaced-").size(), 1u);
    store.reset();
    EXPECT_EQ(OpenStore(file)->GetInt("level"), 6);
}

// ---------------------------------------------------------------------------
// Faults while saving

// Lowers this process's file size limit, so that growing a file past it fails
// as on a full disk (and the signal that would end the process is ignored).
class FileSizeLimit {
  public:
    // Just the soft limit is lowered. The hard limit stays, because an ordinary process could not
    // raise it again. The signal is ignored before the limit takes effect, so a write past it
    // returns an error instead of ending the process.
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &m_previous);
        m_previousHandler = ::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_previous;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    // The limit applies to the whole process, so it has to end with the scope. It is lifted before
    // the signal handler returns, leaving no moment with the low limit and the deadly signal
    // together.
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &m_previous);
        ::signal(SIGXFSZ, m_previousHandler);
    }

  private:
    rlimit m_previous{};
    sighandler_t m_previousHandler;
};

TEST(SqlitePreferenceStore, FullDiskFailsTheFlushKeepsTheValuesAndALaterFlushSaves) {
    TempFolder folder;
    const fs::path file = folder / "prefs.db";
    auto store = OpenStore(file);
    ASSERT_TRUE(store);
    store->SetInt("coins", 10);
    ASSERT_TRUE(store->Flush());

    // One MiB, sixteen times the 64 KiB limit set below, so this flush cannot fit.
    const std::string replay(1 << 20, 'r');
    // The small change shares the flush with the large one. The file must later show neither,
    // which proves that a flush is saved whole or not at all.
    store->SetInt("coins", 11);
    store->SetString("replay", replay);
    {
        FileSizeLimit limit(64 * 1024);
        EXPECT_FALSE(store->Flush());
    }
    EXPECT_EQ(store->GetInt("coins"), 11);
    EXPECT_EQ(store->GetString("replay"), replay);
    {
        // What a crash at this point would find: the last good save.
        auto onDisk = OpenStore(file);
        // A second store opens the file while the first still holds its unsaved changes, so it
        // sees just what was committed: coins 10 and no replay.
        ASSERT_TRUE(onDisk);
        EXPECT_EQ(onDisk->GetInt("coins"), 10);
        EXPECT_FALSE(onDisk->HasKey("replay"));
    }
    // The pending changes are still queued after the failure, so they are saved without being set
    // again.
    EXPECT_TRUE(store->Flush());
    store.reset();
    store = OpenStore(file);
    ASSERT_TRUE(store);
    EXPECT_EQ(store->GetInt("coins"), 11);
    EXPECT_EQ(store->GetString("replay"), replay);
}

TEST(SqlitePreferenceStore, ReadOnlyFolderFailsTheFlushKeepsTheFileAndALaterFlushSaves) {
    TempFolder folder;
    if (!PermissionsAreEnforced(folder.Path())) {
        GTEST_SKIP() << "file permissions are not enforced for this user (root)";
    }
    const fs::path file = folder / "prefs.db";
    {
        auto store = OpenStore(file);
        ASSERT_TRUE(store);
        // Saved by the close at the end of this block, before the folder becomes read-only.
        store->SetInt("level", 5);
    }
    // Without write permission no file can be created in the folder, neither a log nor a backup,
    // while existing files can still be opened and read.
    const auto readOnly = fs::perms::owner_read | fs::perms::owner_exec;
    fs::permissions(folder.Path(), readOnly);
    const std::string before = ReadBytes(file);

    auto store = OpenStore(file);
    ASSERT_TRUE(store);
    EXPECT_FALSE(store->IsWritable());
    EXPECT_EQ(store->GetInt("level"), 5);
    // The change is held in memory alone: the flush fails, reading gives 6, and the file keeps its
    // old bytes.
    store->SetInt("level", 6);
    EXPECT_FALSE(store->Flush());
    EXPECT_EQ(store->GetInt("level"), 6);
    EXPECT_EQ(ReadBytes(file), before);

    // The store stays open across the change of permissions, so the next flush has to notice by
    // itself that it can write again.
    fs::permissions(folder.Path(), fs::perms::owner_all);
    EXPECT_TRUE(store->Flush());
    store.reset();
    EXPECT_EQ(OpenStore(file)->GetInt("level"), 6);
}

// ---------------------------------------------------------------------------
// Files the store cannot use at all

struct RefusalCase {
    const char* name;
    // Prepares the folder and gives the file to open.
    std::function<fs::path(const fs::path& folder)> prepare;
    // A piece of the expected message, so that a case cannot pass by being refused for some other
    // reason.
    const char* reasonPart;
    bool needsPermissions = false;
};
void PrintTo(const RefusalCase& c, std::ostream* out) {
    *out << c.name;
}

// In these cases the store has nothing to serve values from: no readable save and no backup, or a
// save it must not interpret.
const RefusalCase kRefusalCases[] = {
    {"ParentIsAFile",
     [](const fs::path& folder) {
         WriteBytes(folder / "plain", "x");
         return folder / "plain" / "prefs.db";
     },
     "cannot create"},
    {"FolderWithoutBackup",
     [](const fs::path& folder) {
         // The same obstacle as in the earlier folder test, but with no backup to fall back on, so
         // opening has to fail.
         fs::create_directory(folder / "prefs.db");
         return folder / "prefs.db";
     },
     "is a folder"},
    {"NewerFormat",
     [](const fs::path& folder) {
         // The table has the columns the store uses, leaving the version number as the ground for
         // refusal. Such a file must not be treated as damaged and moved aside.
         MakeSqliteFile(folder / "prefs.db",
                        "CREATE TABLE prefs (key TEXT PRIMARY KEY, kind INTEGER, int_value "
                        "INTEGER, text_value TEXT); PRAGMA user_version = 2;");
         return folder / "prefs.db";
     },
     "newer version"},
    {"ReadOnlyEmptyFolder",
     [](const fs::path& folder) {
         fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
         return folder / "prefs.db";
     },
     "cannot create", true},
};

class SqlitePreferenceStoreRefusal : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(SqlitePreferenceStoreRefusal, OpenFailsWithAReasonAndTouchesNothing) {
    TempFolder folder;
    if (GetParam().needsPermissions && !PermissionsAreEnforced(folder.Path())) {
        GTEST_SKIP() << "file permissions are not enforced for this user (root)";
    }
    const fs::path file = GetParam().prepare(folder.Path());
    // An empty search text matches all names, so this lists the whole folder. Comparing it
    // afterwards shows that the failed open left no log, backup or renamed file behind.
    std::vector<std::string> before = NamesContaining(folder.Path(), "");
    // The path may be a folder or missing, and then there are no bytes to compare.
    const std::string bytes = fs::is_regular_file(file) ? ReadBytes(file) : "";

    std::string error;
    EXPECT_FALSE(SqlitePreferenceStore::Open(file, &error));
    // The message must name the file as well as the reason, so that it is of use to whoever reads
    // it.
    EXPECT_NE(error.find(file.string()), std::string::npos) << error;
    EXPECT_NE(error.find(GetParam().reasonPart), std::string::npos) << error;
    EXPECT_EQ(NamesContaining(folder.Path(), ""), before);
    if (fs::is_regular_file(file)) {
        EXPECT_EQ(ReadBytes(file), bytes);
    }
}

INSTANTIATE_TEST_SUITE_P(Files, SqlitePreferenceStoreRefusal, ::testing::ValuesIn(kRefusalCases),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

// ---------------------------------------------------------------------------
// Where the store lives

// Sets an environment variable (or unsets it, for none) until the end of
// the scope.
class ScopedEnv {
  public:
    // The old value is copied into a string before the change, because setenv may invalidate the
    // pointer that getenv returned. The name is kept as a bare pointer and must outlive the
    // object, as a literal does.
    ScopedEnv(const char* name, const char* value) : m_name(name) {
        if (const char* previous = std::getenv(name)) m_saved = previous;
        value ? ::setenv(name, value, 1) : ::unsetenv(name);
    }
    // A variable that was unset before is unset again rather than left empty, since the two can
    // mean different things.
    ~ScopedEnv() { m_saved ? ::setenv(m_name, m_saved->c_str(), 1) : ::unsetenv(m_name); }
    // A copy would restore the variable a second time, possibly after someone else had changed it.
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

  private:
    const char* m_name;
    std::optional<std::string> m_saved;
};

TEST(SqlitePreferenceStore, DefaultPathFollowsTheXdgRules) {
    TempFolder folder;
    const fs::path home = folder / "home";
    const fs::path fromHome = home / ".local" / "share" / "KelvadiTests" / "Kelvadi" / "prefs.db";
    // Kept in a named string because the table below stores a pointer into it.
    const std::string absolute = (folder / "data").string();
    struct Case {
        const char* dataHome;  // null: unset
        fs::path expected;
    };
    const Case cases[] = {
        {absolute.c_str(), folder / "data" / "KelvadiTests" / "Kelvadi" / "prefs.db"},
        {"relative/data", fromHome},  // the rules say to ignore a relative one
        {"", fromHome},
        {nullptr, fromHome},
    };
    // HOME stays replaced for the whole test, while the data variable changes with each case and
    // is restored at the end of its round.
    const ScopedEnv homeEnv("HOME", home.c_str());
    for (const Case& c : cases) {
        const ScopedEnv dataHomeEnv("XDG_DATA_HOME", c.dataHome);
        const fs::path path = SqlitePreferenceStore::DefaultPath("KelvadiTests", "Kelvadi");
        EXPECT_EQ(path.lexically_normal(), c.expected) << (c.dataHome ? c.dataHome : "unset");
        // Asking for the path also creates its folder, so a store can be opened there straight
        // away, as the last line of the test does.
        EXPECT_TRUE(fs::is_directory(path.parent_path()));
    }
    EXPECT_FALSE(fs::exists("relative")) << "nothing is made under the current folder";
    EXPECT_TRUE(OpenStore(fromHome));
}

}  // namespace
