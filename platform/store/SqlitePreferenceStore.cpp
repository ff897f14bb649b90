// The SQLite preference store.
//   1. File helpers: fsync, dated names, moving a damaged file aside
//   2. Database: one connection, its checks, its schema and its statements
//   3. Backups: refreshing (at open, on a thread of its own), reading and
//      restoring <file>.bak
//   4. Reaching the file: from whatever lies at the path to a usable database
//   5. The store: reads from memory, queued writes, Flush
#include "platform/store/SqlitePreferenceStore.h"

#include <SDL.h>
#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <ctime>
#include <system_error>

#include "platform/core/Log.h"

namespace engine {
namespace fs = std::filesystem;
using Entries = MemoryPreferenceStore::Entries;
using Value = MemoryPreferenceStore::Value;

// ---------------------------------------------------------------------------
// 1. File helpers
// ---------------------------------------------------------------------------
namespace {

constexpr const char* kFileName = "prefs.db";
// Format of the file, kept in `PRAGMA user_version`. Raise it with an upgrade
// step in Database::Upgrade whenever the table changes.
constexpr int kSchemaVersion = 1;
constexpr int kKindInt = 0;
constexpr int kKindString = 1;
// Another copy of the game holding the file gets this long to let go.
constexpr int kBusyTimeoutMs = 2000;
constexpr const char* kSideSuffixes[] = {"-wal", "-shm", "-journal"};

std::string ErrnoText(int error) {
    return std::error_code(error, std::generic_category()).message();
}

fs::path WithSuffix(const fs::path& path, std::string_view suffix) {
    fs::path result = path;
    result += std::string(suffix);
    return result;
}

fs::path FolderOf(const fs::path& file) {
    fs::path folder = file.parent_path();
    return folder.empty() ? fs::path(".") : folder;
}

bool Exists(const fs::path& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

bool HasSideFiles(const fs::path& file) {
    for (const char* suffix : kSideSuffixes) {
        if (Exists(WithSuffix(file, suffix))) return true;
    }
    return false;
}

bool SyncPath(const fs::path& path, int flags, std::string* error) {
    const int fd = ::open(path.c_str(), flags | O_CLOEXEC);
    if (fd < 0) {
        if (error) *error = ErrnoText(errno);
        return false;
    }
    const bool ok = ::fsync(fd) == 0;
    if (!ok && error) *error = ErrnoText(errno);
    ::close(fd);
    return ok;
}

bool SyncFile(const fs::path& file, std::string* error) {
    return SyncPath(file, O_RDONLY, error);
}

// A rename or a new file is durable only once its folder is synced too.
void SyncFolder(const fs::path& folder) {
    SyncPath(folder, O_RDONLY | O_DIRECTORY, nullptr);
}

// Puts a finished copy at `temp` in place of `backup`: synced first, so the
// rename never exposes a half-written backup; on failure the copy goes and
// the old backup stays.
bool ReplaceBackupWith(const fs::path& temp, const fs::path& backup, std::string& error) {
    std::error_code ec;
    bool ok = SyncFile(temp, &error);
    if (ok) {
        fs::rename(temp, backup, ec);
        if (ec) {
            error = ec.message();
            ok = false;
        }
    }
    if (!ok) {
        fs::remove(temp, ec);
        return false;
    }
    SyncFolder(FolderOf(backup));
    return true;
}

// Why the file cannot be read at all, if it cannot: that is damage to work
// around, unlike a folder that merely refuses new files.
std::optional<std::string> ReadProblem(const fs::path& file) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return ErrnoText(errno);
    char header[100];
    const bool ok = ::pread(fd, header, sizeof header, 0) >= 0;
    const int error = errno;
    ::close(fd);
    if (!ok) return ErrnoText(error);
    return std::nullopt;
}

// Names the folder when it refuses new files, which SQLite's message hides.
std::string FolderHint(const fs::path& file) {
    const fs::path folder = FolderOf(file);
    if (::access(folder.c_str(), W_OK | X_OK) == 0) return "";
    return fmt::format(" (the folder {} does not accept new files: {})", folder.string(),
                       ErrnoText(errno));
}

std::string UtcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    gmtime_r(&now, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &parts);
    return text;
}

// Renames the file (when present) and its side files to
// `<file>.<label>-<UTC stamp>[-N]`, a name not yet taken by any of them, so a
// damaged database and its journal stay together for a later look.
std::optional<fs::path> MoveAside(const fs::path& file, std::string_view label,
                                  std::string& error) {
    const std::string base = fmt::format("{}.{}-{}", file.string(), label, UtcStamp());
    auto taken = [](const fs::path& candidate) {
        if (Exists(candidate)) return true;
        for (const char* suffix : kSideSuffixes) {
            if (Exists(WithSuffix(candidate, suffix))) return true;
        }
        return false;
    };
    fs::path target = base;
    for (int n = 2; taken(target); ++n) target = fmt::format("{}-{}", base, n);

    std::error_code ec;
    if (Exists(file)) {
        fs::rename(file, target, ec);
        if (ec) {
            error = ec.message();
            return std::nullopt;
        }
    }
    for (const char* suffix : kSideSuffixes) {
        const fs::path side = WithSuffix(file, suffix);
        if (!Exists(side)) continue;
        fs::rename(side, WithSuffix(target, suffix), ec);
        if (ec) {
            error = fmt::format("{}: {}", side.string(), ec.message());
            return std::nullopt;
        }
    }
    SyncFolder(FolderOf(file));
    return target;
}

// Notes which side files exist before a connection tries a file, so that an
// attempt that fails can take back the empty -wal and the -shm it created
// itself: a refused or damaged file is then left as it was found.
class SideFileGuard {
  public:
    explicit SideFileGuard(const fs::path& file)
        : m_wal(WithSuffix(file, "-wal")),
          m_shm(WithSuffix(file, "-shm")),
          m_hadWal(Exists(m_wal)),
          m_hadShm(Exists(m_shm)) {}

    void TakeBackWhatWasCreated() const {
        std::error_code ec;
        if (!m_hadWal && fs::file_size(m_wal, ec) == 0 && !ec) fs::remove(m_wal, ec);
        if (!m_hadShm) fs::remove(m_shm, ec);
    }

  private:
    fs::path m_wal, m_shm;
    bool m_hadWal, m_hadShm;
};

// `file:` URI for sqlite3_open_v2 with SQLITE_OPEN_URI.
std::string FileUri(const fs::path& file, std::string_view query) {
    std::error_code ec;
    fs::path absolute = fs::absolute(file, ec);
    if (ec) absolute = file;
    std::string uri = "file:";
    for (const unsigned char c : absolute.string()) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') || c == '/' || c == '.' || c == '-' || c == '_' ||
                           c == '~';
        if (plain) {
            uri += static_cast<char>(c);
        } else {
            uri += fmt::format("%{:02X}", c);
        }
    }
    uri += '?';
    uri += query;
    return uri;
}

// What stops a file from being used.
enum class Trouble {
    None,
    Damaged,  // not a sound preference file: move it aside
    Blocked,  // sound as far as known, but cannot be written now: keep it
    Newer,    // written by a newer version of the game: leave it alone
};

struct Problem {
    Trouble trouble = Trouble::None;
    std::string message;
};

// Only definite damage counts as damage; any other failure (permissions, a
// full disk, I/O errors, a lock held elsewhere) leaves the file untouched.
Trouble TroubleOf(int resultCode) {
    switch (resultCode & 0xff) {
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
            return Trouble::Damaged;
        default:
            return Trouble::Blocked;
    }
}

std::string Describe(sqlite3* db, int resultCode) {
    std::string text = db ? sqlite3_errmsg(db) : sqlite3_errstr(resultCode);
    const int systemError = db ? sqlite3_system_errno(db) : 0;
    if (systemError != 0) text += fmt::format(" ({})", ErrnoText(systemError));
    return text;
}

struct StatementDeleter {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

}  // namespace

// ---------------------------------------------------------------------------
// 2. Database
// ---------------------------------------------------------------------------
class SqlitePreferenceStore::Database {
  public:
    ~Database() {
        // Statements first: a connection with live statements does not close.
        m_put.reset();
        m_remove.reset();
        m_wipe.reset();
        m_begin.reset();
        m_commit.reset();
        m_rollback.reset();
        m_vacuumInto.reset();
        sqlite3_close_v2(m_db);
    }

    // Opens `file` for reading and writing (creating it when missing), checks
    // it, brings its format up to date and reads every entry.
    static std::unique_ptr<Database> OpenForWriting(const fs::path& file, Entries& entries,
                                                    Problem& problem) {
        const SideFileGuard guard(file);
        std::unique_ptr<Database> db = OpenForWritingUnguarded(file, entries, problem);
        if (!db) guard.TakeBackWhatWasCreated();
        return db;
    }

    // Reads every entry of `file` without changing it. A WAL database normally
    // needs its -shm file, which a read-only folder cannot take; with no -wal
    // content there is nothing beyond the main file, so it is then read as
    // immutable.
    static bool Read(const fs::path& file, Entries& entries, Problem& problem) {
        const SideFileGuard guard(file);
        if (ReadWith(file.string(), SQLITE_OPEN_READONLY, entries, problem)) return true;
        guard.TakeBackWhatWasCreated();
        if (problem.trouble != Trouble::Blocked) return false;
        std::error_code ec;
        const fs::path wal = WithSuffix(file, "-wal");
        if (Exists(wal) && fs::file_size(wal, ec) != 0) return false;
        entries.clear();
        return ReadWith(FileUri(file, "immutable=1"), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI,
                        entries, problem);
    }

    // Writes the changes in one transaction; on failure rolls back and says why.
    bool Write(bool wipe, const PendingChanges& pending, std::string& error) {
        bool ok = Run(m_begin.get());
        if (ok && wipe) ok = Run(m_wipe.get());
        for (auto it = pending.begin(); ok && it != pending.end(); ++it) {
            ok = it->second ? Put(it->first, *it->second) : Remove(it->first);
        }
        if (ok) ok = Run(m_commit.get());
        if (ok) return true;
        error = m_lastError;
        if (!sqlite3_get_autocommit(m_db)) Run(m_rollback.get());
        return false;
    }

    // A consistent copy next to `backup`, synced, then renamed over it.
    bool BackUp(const fs::path& backup, std::string& error) {
        const fs::path temp = WithSuffix(backup, ".tmp");
        std::error_code ec;
        fs::remove(temp, ec);  // left over from an interrupted backup; VACUUM INTO needs it gone
        const std::string tempName = temp.string();
        sqlite3_bind_text64(m_vacuumInto.get(), 1, tempName.data(), tempName.size(), SQLITE_STATIC,
                            SQLITE_UTF8);
        if (!Run(m_vacuumInto.get())) {
            error = m_lastError;
            fs::remove(temp, ec);
            return false;
        }
        return ReplaceBackupWith(temp, backup, error);
    }

  private:
    explicit Database(sqlite3* db) : m_db(db) {}

    static std::unique_ptr<Database> OpenForWritingUnguarded(const fs::path& file, Entries& entries,
                                                             Problem& problem) {
        std::unique_ptr<Database> db =
            Connect(file.string(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, problem);
        if (!db) return nullptr;
        if (sqlite3_db_readonly(db->m_db, "main") == 1) {
            problem = {Trouble::Blocked, "the file is write-protected"};
            return nullptr;
        }
        int version = 0;
        if (!db->Check(problem) || !db->ReadFormat(version, problem)) return nullptr;
        // Every commit is then an fsync'd append to the -wal file: durable and
        // cheap, and a commit cut short is simply not there after a crash.
        std::string journalMode;
        if (!db->QueryText("PRAGMA journal_mode=WAL", journalMode, problem)) return nullptr;
        if (journalMode != "wal") {
            problem = {
                Trouble::Blocked,
                fmt::format("cannot use a write-ahead log (journal mode '{}')", journalMode)};
            return nullptr;
        }
        if (!db->Execute("PRAGMA synchronous=FULL", problem) || !db->Upgrade(version, problem) ||
            !db->PrepareWrites(problem) || !db->Load(entries, problem)) {
            return nullptr;
        }
        sqlite3_db_config(db->m_db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
        return db;
    }

    static std::unique_ptr<Database> Connect(const std::string& name, int flags, Problem& problem) {
        sqlite3* raw = nullptr;
        const int rc = sqlite3_open_v2(name.c_str(), &raw, flags, nullptr);
        std::unique_ptr<Database> db(new Database(raw));  // closes `raw` even on failure
        if (rc != SQLITE_OK) {
            problem = {TroubleOf(rc), Describe(raw, rc)};
            return nullptr;
        }
        sqlite3_extended_result_codes(raw, 1);
        sqlite3_busy_timeout(raw, kBusyTimeoutMs);
        // Closing a connection normally copies the -wal into the main file and
        // deletes it. Until the file has passed its checks that must not
        // happen: a damaged file is kept aside exactly as it was found.
        sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        return db;
    }

    static bool ReadWith(const std::string& name, int flags, Entries& entries, Problem& problem) {
        std::unique_ptr<Database> db = Connect(name, flags, problem);
        int version = 0;
        return db && db->Check(problem) && db->ReadFormat(version, problem) &&
               (version == 0 || db->Load(entries, problem));
    }

    // `PRAGMA quick_check` reads every page, so it also finds damage that a
    // plain read of the table would step over (a zeroed or missing page).
    bool Check(Problem& problem) {
        Statement statement;
        if (!Prepare("PRAGMA quick_check", statement, problem)) return false;
        std::string first;
        int rows = 0;
        int rc;
        while ((rc = sqlite3_step(statement.get())) == SQLITE_ROW) {
            if (rows++ == 0) {
                const auto* text = sqlite3_column_text(statement.get(), 0);
                first = text ? reinterpret_cast<const char*>(text) : "";
            }
        }
        if (rc != SQLITE_DONE) {
            problem = {TroubleOf(rc), Describe(m_db, rc)};
            return false;
        }
        if (rows != 1 || first != "ok") {
            constexpr size_t kShown = 160;
            for (char& c : first) {
                if (c == '\n') c = ' ';
            }
            if (first.size() > kShown) first = first.substr(0, kShown) + "...";
            problem = {Trouble::Damaged, fmt::format("integrity check failed: {}", first)};
            return false;
        }
        return true;
    }

    // The format version: 0 for a file without tables (new), else the one it
    // was written in. Refuses files of other programs and of newer versions.
    bool ReadFormat(int& version, Problem& problem) {
        int tables = 0;
        int ours = 0;
        if (!QueryInt("PRAGMA user_version", version, problem) ||
            !QueryInt("SELECT count(*) FROM sqlite_master", tables, problem) ||
            !QueryInt("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'prefs'",
                      ours, problem)) {
            return false;
        }
        if (version > kSchemaVersion) {
            problem = {Trouble::Newer,
                       fmt::format("it was written by a newer version of the game (format {}; "
                                   "this one reads up to {})",
                                   version, kSchemaVersion)};
            return false;
        }
        if ((version == 0 && tables == 0) || (version >= 1 && ours == 1)) return true;
        problem = {Trouble::Damaged,
                   fmt::format("it is not a preference file of this game (format {}, {} tables)",
                               version, tables)};
        return false;
    }

    // One step per format version, each in its own transaction.
    bool Upgrade(int version, Problem& problem) {
        if (version < 1) {
            const bool ok = Execute(
                "BEGIN IMMEDIATE;"
                "CREATE TABLE prefs ("
                "  key TEXT PRIMARY KEY NOT NULL,"
                "  kind INTEGER NOT NULL CHECK (kind IN (0, 1)),"  // 0 int, 1 string
                "  int_value INTEGER,"
                "  text_value TEXT"
                ") WITHOUT ROWID;"
                "PRAGMA user_version = 1;"
                "COMMIT;",
                problem);
            if (!ok) {
                if (!sqlite3_get_autocommit(m_db))
                    sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
                return false;
            }
        }
        return true;
    }

    bool PrepareWrites(Problem& problem) {
        return Prepare(
                   "INSERT OR REPLACE INTO prefs (key, kind, int_value, text_value) "
                   "VALUES (?1, ?2, ?3, ?4)",
                   m_put, problem) &&
               Prepare("DELETE FROM prefs WHERE key = ?1", m_remove, problem) &&
               Prepare("DELETE FROM prefs", m_wipe, problem) &&
               Prepare("BEGIN IMMEDIATE", m_begin, problem) &&
               Prepare("COMMIT", m_commit, problem) && Prepare("ROLLBACK", m_rollback, problem) &&
               Prepare("VACUUM INTO ?1", m_vacuumInto, problem);
    }

    bool Load(Entries& entries, Problem& problem) {
        Statement statement;
        if (!Prepare("SELECT key, kind, int_value, text_value FROM prefs", statement, problem)) {
            return false;
        }
        sqlite3_stmt* s = statement.get();
        int rc;
        while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
            std::string key(reinterpret_cast<const char*>(sqlite3_column_blob(s, 0)),
                            static_cast<size_t>(sqlite3_column_bytes(s, 0)));
            const int kind = sqlite3_column_int(s, 1);
            const int column = kind == kKindInt ? 2 : 3;
            // The type first: reading a value as another type converts it.
            const int type = sqlite3_column_type(s, column);
            if (kind == kKindInt && type == SQLITE_INTEGER) {
                const sqlite3_int64 number = sqlite3_column_int64(s, column);
                if (number >= INT_MIN && number <= INT_MAX) {
                    entries.insert_or_assign(std::move(key), Value(static_cast<int>(number)));
                    continue;
                }
            }
            // Anything else is kept as the text it holds, so that nothing the
            // file holds is dropped here and later written over unseen: the
            // reader, which knows what the key means, decides what it is worth.
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, column));
            Value value(std::string(text ? text : "",
                                    static_cast<size_t>(sqlite3_column_bytes(s, column))));
            if (kind != kKindString || type != SQLITE_TEXT) {
                Log::Warning(
                    "Preference '{}' holds a value of the wrong kind; read as the text '{}'", key,
                    std::get<std::string>(value));
            }
            entries.insert_or_assign(std::move(key), std::move(value));
        }
        if (rc != SQLITE_DONE) {
            problem = {TroubleOf(rc), Describe(m_db, rc)};
            return false;
        }
        return true;
    }

    bool Put(const std::string& key, const Value& value) {
        sqlite3_stmt* s = m_put.get();
        sqlite3_bind_text64(s, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
        if (const int* number = std::get_if<int>(&value)) {
            sqlite3_bind_int(s, 2, kKindInt);
            sqlite3_bind_int(s, 3, *number);
            sqlite3_bind_null(s, 4);
        } else {
            const std::string& text = std::get<std::string>(value);
            sqlite3_bind_int(s, 2, kKindString);
            sqlite3_bind_null(s, 3);
            sqlite3_bind_text64(s, 4, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
        }
        return Run(s);
    }

    bool Remove(const std::string& key) {
        sqlite3_bind_text64(m_remove.get(), 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
        return Run(m_remove.get());
    }

    // Steps a prepared statement to its end and readies it for the next use;
    // keeps the reason when it fails.
    bool Run(sqlite3_stmt* statement) {
        const int rc = sqlite3_step(statement);
        const bool ok = rc == SQLITE_DONE || rc == SQLITE_ROW;
        if (!ok) m_lastError = Describe(m_db, rc);
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
        return ok;
    }

    bool Prepare(const char* sql, Statement& statement, Problem& problem) {
        sqlite3_stmt* raw = nullptr;
        const int rc = sqlite3_prepare_v3(m_db, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
        statement.reset(raw);
        if (rc != SQLITE_OK) {
            problem = {TroubleOf(rc), Describe(m_db, rc)};
            return false;
        }
        return true;
    }

    bool Execute(const char* sql, Problem& problem) {
        const int rc = sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) {
            problem = {TroubleOf(rc), Describe(m_db, rc)};
            return false;
        }
        return true;
    }

    bool QueryInt(const char* sql, int& result, Problem& problem) {
        Statement statement;
        if (!Prepare(sql, statement, problem)) return false;
        const int rc = sqlite3_step(statement.get());
        if (rc != SQLITE_ROW) {
            problem = {TroubleOf(rc), Describe(m_db, rc)};
            return false;
        }
        result = sqlite3_column_int(statement.get(), 0);
        return true;
    }

    bool QueryText(const char* sql, std::string& result, Problem& problem) {
        Statement statement;
        if (!Prepare(sql, statement, problem)) return false;
        const int rc = sqlite3_step(statement.get());
        if (rc != SQLITE_ROW) {
            problem = {TroubleOf(rc), Describe(m_db, rc)};
            return false;
        }
        const auto* text = sqlite3_column_text(statement.get(), 0);
        result = text ? reinterpret_cast<const char*>(text) : "";
        return true;
    }

    sqlite3* m_db;
    Statement m_put, m_remove, m_wipe, m_begin, m_commit, m_rollback, m_vacuumInto;
    std::string m_lastError;
};

// ---------------------------------------------------------------------------
// 3. Backups
// ---------------------------------------------------------------------------
namespace {

using Database = SqlitePreferenceStore::Database;

// The backup's entries when it exists and is sound. One that is not is moved
// aside, since the next refresh would otherwise write over it.
std::optional<Entries> ReadBackup(const fs::path& file) {
    const fs::path backup = SqlitePreferenceStore::BackupPathFor(file);
    if (!Exists(backup)) return std::nullopt;
    Entries entries;
    Problem problem;
    if (Database::Read(backup, entries, problem)) return entries;
    std::string error;
    if (const auto aside = MoveAside(backup, "damaged", error)) {
        Log::Error("The backup {} cannot be used ({}); kept it as {}", backup.string(),
                   problem.message, aside->string());
    } else {
        Log::Error("The backup {} cannot be used ({}) nor moved aside ({})", backup.string(),
                   problem.message, error);
    }
    return std::nullopt;
}

// Copies the backup into the (free) place of `file`: copy, sync, rename.
bool RestoreBackup(const fs::path& file, std::string& error) {
    const fs::path temp = WithSuffix(file, ".restore.tmp");
    std::error_code ec;
    fs::copy_file(SqlitePreferenceStore::BackupPathFor(file), temp,
                  fs::copy_options::overwrite_existing, ec);
    if (ec) {
        error = ec.message();
        return false;
    }
    if (!SyncFile(temp, &error)) {
        fs::remove(temp, ec);
        return false;
    }
    fs::rename(temp, file, ec);
    if (ec) {
        error = ec.message();
        fs::remove(temp, ec);
        return false;
    }
    SyncFolder(FolderOf(file));
    return true;
}

// ---------------------------------------------------------------------------
// 4. Reaching the file
// ---------------------------------------------------------------------------

struct Reached {
    std::unique_ptr<Database> database;  // set when the file can be written
    std::optional<Entries> entries;      // the saved values, when they could be read
    bool entriesFromFile = false;        // from the file itself, not from its backup
    bool existing = false;               // a sound file that was already there
    bool refused = false;                // the file must not be used (newer format)
    std::string problem;                 // why there is no database
};

Reached NotReached(const fs::path& file, std::string problem, bool wantEntries) {
    Reached result;
    result.problem = std::move(problem);
    if (wantEntries) result.entries = ReadBackup(file);
    return result;
}

// Makes `file` a usable database if it can, as the header describes: keeps
// damaged files aside, restores the backup, and refreshes the backup after.
// Without wantEntries (the store already holds its values) it reads no backup
// merely to report what it holds.
Reached Reach(const fs::path& file, bool wantEntries) {
    std::error_code ec;
    fs::create_directories(FolderOf(file), ec);  // a failure shows when creating the file

    std::optional<std::optional<Entries>> backupCache;
    auto backup = [&]() -> const std::optional<Entries>& {
        if (!backupCache) backupCache = ReadBackup(file);
        return *backupCache;
    };

    bool damaged = false;
    std::string damage;
    const fs::file_status status = fs::status(file, ec);
    switch (status.type()) {
        case fs::file_type::not_found: {
            if (HasSideFiles(file)) {
                // A -wal from some other database would be replayed into a new
                // or restored one: keep it aside with its fellows.
                std::string error;
                const auto aside = MoveAside(file, "damaged", error);
                if (!aside) {
                    return NotReached(
                        file,
                        fmt::format("{} is missing but its journal files are there and "
                                    "cannot be moved aside: {}",
                                    file.string(), error),
                        wantEntries);
                }
                Log::Error("Found journal files of {} without the database; kept them as {}-*",
                           file.string(), aside->string());
            }
            if (Exists(SqlitePreferenceStore::BackupPathFor(file))) {
                damaged = true;
                damage = "it is missing";
            }
            break;
        }
        case fs::file_type::regular: {
            const auto size = fs::file_size(file, ec);
            if (!ec && size == 0) {
                // SQLite would delete the -wal of an empty file as stale: it
                // goes aside with the file instead.
                if (HasSideFiles(file) || backup()) {
                    damaged = true;
                    damage = "it is empty";
                }
                break;  // else the empty file is as good as a new one
            }
            Entries entries;
            Problem problem;
            auto db = Database::OpenForWriting(file, entries, problem);
            if (db) {
                Reached result;
                result.database = std::move(db);
                result.entries = std::move(entries);
                result.entriesFromFile = true;
                result.existing = true;
                return result;  // backed up by the caller
            }
            if (problem.trouble == Trouble::Newer) {
                Reached result;
                result.refused = true;
                result.problem =
                    fmt::format("{} is left untouched: {}", file.string(), problem.message);
                return result;
            }
            if (problem.trouble == Trouble::Blocked) {
                if (auto unreadable = ReadProblem(file)) {
                    damaged = true;
                    damage = fmt::format("it cannot be read: {}", *unreadable);
                    break;
                }
                Reached result;
                result.problem = fmt::format("{} cannot be written: {}{}", file.string(),
                                             problem.message, FolderHint(file));
                if (wantEntries) {
                    Entries readOnly;
                    Problem readProblem;
                    if (Database::Read(file, readOnly, readProblem)) {
                        result.entries = std::move(readOnly);
                        result.entriesFromFile = true;
                    } else if (readProblem.trouble == Trouble::Newer) {
                        result.refused = true;
                        result.problem = fmt::format("{} is left untouched: {}", file.string(),
                                                     readProblem.message);
                    } else {
                        Log::Error("{} cannot be read either: {}", file.string(),
                                   readProblem.message);
                        result.entries = backup();
                    }
                }
                return result;
            }
            damaged = true;
            damage = problem.message;
            break;
        }
        default: {
            // A directory (or a device, a socket...) is nothing this game wrote:
            // it is neither moved nor deleted. The values come from the backup
            // and wait in memory until the path is free.
            std::string problem;
            if (ec) {
                problem = fmt::format("{} cannot be reached: {}", file.string(), ec.message());
            } else {
                problem = fmt::format(
                    "{} is {}, not a preference file; it is left as it is", file.string(),
                    status.type() == fs::file_type::directory ? "a folder" : "not a regular file");
            }
            return NotReached(file, std::move(problem), wantEntries);
        }
    }

    if (damaged && Exists(file)) {
        std::string error;
        const auto aside = MoveAside(file, "damaged", error);
        if (!aside) {
            return NotReached(file,
                              fmt::format("{} is damaged ({}) and cannot be moved aside: {}",
                                          file.string(), damage, error),
                              wantEntries);
        }
        Log::Error("Preference file {} is damaged ({}); kept it as {}", file.string(), damage,
                   aside->string());
    }
    if (damaged) {
        if (backup()) {
            std::string error;
            if (!RestoreBackup(file, error)) {
                return NotReached(
                    file,
                    fmt::format("cannot restore {} from its backup: {}", file.string(), error),
                    wantEntries);
            }
            Log::Warning("Restored {} from its backup ({} entries) because {}", file.string(),
                         backup()->size(), damage);
        } else {
            Log::Error("{} had no good backup ({}); the preferences start from defaults",
                       file.string(), damage);
        }
    }

    Entries entries;
    Problem problem;
    auto db = Database::OpenForWriting(file, entries, problem);
    if (!db) {
        Reached result = NotReached(
            file,
            fmt::format("cannot create {}: {}{}", file.string(), problem.message, FolderHint(file)),
            wantEntries);
        result.refused = problem.trouble == Trouble::Newer;
        return result;
    }
    Reached result;
    result.database = std::move(db);
    result.entries = std::move(entries);
    result.entriesFromFile = true;
    return result;
}

void RefreshBackup(Database& database, const fs::path& file) {
    std::string error;
    if (!database.BackUp(SqlitePreferenceStore::BackupPathFor(file), error)) {
        Log::Warning("Could not refresh the backup of {}: {}", file.string(), error);
    }
}

// The same refresh through a read-only connection of its own, so that it
// can run beside the store's connection: in WAL mode a reader sees one
// consistent state of the file while the store goes on writing. Nothing is
// logged here (the log belongs to the store's thread); a failure is
// described in `error`.
bool BackUpFromOwnConnection(const fs::path& file, std::string& error) {
    const fs::path backup = SqlitePreferenceStore::BackupPathFor(file);
    const fs::path temp = WithSuffix(backup, ".tmp");
    std::error_code ec;
    fs::remove(temp, ec);  // left over from an interrupted backup; VACUUM INTO needs it gone
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* vacuum = nullptr;
    if (rc == SQLITE_OK) {
        sqlite3_busy_timeout(db, kBusyTimeoutMs);
        rc = sqlite3_prepare_v2(db, "VACUUM INTO ?1", -1, &vacuum, nullptr);
    }
    if (rc == SQLITE_OK) {
        const std::string tempName = temp.string();
        sqlite3_bind_text64(vacuum, 1, tempName.data(), tempName.size(), SQLITE_STATIC,
                            SQLITE_UTF8);
        rc = sqlite3_step(vacuum);
        if (rc == SQLITE_DONE) rc = SQLITE_OK;
    }
    if (rc != SQLITE_OK) error = Describe(db, rc);
    sqlite3_finalize(vacuum);
    sqlite3_close_v2(db);
    if (rc != SQLITE_OK) {
        fs::remove(temp, ec);
        return false;
    }
    return ReplaceBackupWith(temp, backup, error);
}

}  // namespace

// ---------------------------------------------------------------------------
// 5. The store
// ---------------------------------------------------------------------------

std::unique_ptr<SqlitePreferenceStore> SqlitePreferenceStore::Open(const fs::path& file,
                                                                   std::string* errorOut) {
    std::string message;
    try {
        Reached reached = Reach(file, true);
        if (reached.database) {
            std::unique_ptr<SqlitePreferenceStore> store(new SqlitePreferenceStore(
                file, std::move(reached.database), std::move(*reached.entries), true));
            // The copy and its syncs take longer than the rest of the open:
            // made beside the game rather than on its way to the first frame.
            store->m_backup = std::thread([path = file, &result = store->m_backupResult] {
                std::string error;
                if (!BackUpFromOwnConnection(path, error)) result = std::move(error);
            });
            return store;
        }
        if (!reached.refused && reached.entries) {
            Log::Error(
                "{}; the saved values were read from {}; changes stay in memory until it can be "
                "written",
                reached.problem, reached.entriesFromFile ? "the file" : "its backup");
            return std::unique_ptr<SqlitePreferenceStore>(new SqlitePreferenceStore(
                file, nullptr, std::move(*reached.entries), reached.entriesFromFile));
        }
        message = reached.refused ? reached.problem
                                  : fmt::format("{}, and there is no good backup", reached.problem);
    } catch (const std::exception& e) {
        message = fmt::format("cannot open preference file {}: {}", file.string(), e.what());
    }
    Log::Error("{}", message);
    if (errorOut) *errorOut = message;
    return nullptr;
}

fs::path SqlitePreferenceStore::DefaultPath(std::string_view organisation,
                                            std::string_view application) {
    const std::string org(organisation);
    const std::string app(application);
    fs::path base;
#if defined(__unix__) && !defined(__APPLE__)
    // The XDG rules, as SDL follows them too, except that SDL takes a relative
    // XDG_DATA_HOME as it stands, where the rules say to ignore it: the save
    // would then move with the folder the game happens to start in.
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    if (dataHome && dataHome[0] != '\0' && dataHome[0] != '/') {
        Log::Warning("XDG_DATA_HOME ({}) is not an absolute path; it is ignored", dataHome);
    }
    if (dataHome && dataHome[0] == '/') {
        base = dataHome;
    } else if (home && home[0] == '/') {
        base = fs::path(home) / ".local" / "share";
    }
#endif
    if (base.empty()) {
        if (char* folder = SDL_GetPrefPath(org.c_str(), app.c_str())) {
            fs::path result = fs::path(folder) / kFileName;
            SDL_free(folder);
            return result;
        }
        std::error_code ec;
        base = fs::current_path(ec);
        Log::Warning("No folder for saves is known ({}); using {}", SDL_GetError(), base.string());
    }
    const fs::path folder = base / org / app;
    std::error_code ec;
    fs::create_directories(folder, ec);  // a failure shows when the store opens
    return folder / kFileName;
}

fs::path SqlitePreferenceStore::BackupPathFor(const fs::path& file) {
    return WithSuffix(file, ".bak");
}

SqlitePreferenceStore::SqlitePreferenceStore(fs::path path, std::unique_ptr<Database> database,
                                             Entries entries, bool valuesFromFile)
    : m_path(std::move(path)),
      m_database(std::move(database)),
      m_values(std::move(entries)),
      m_valuesFromFile(valuesFromFile) {}

SqlitePreferenceStore::~SqlitePreferenceStore() {
    WaitForBackup();
    try {
        if (!m_pending.empty() || m_pendingWipe) Flush();
    } catch (const std::exception& e) {
        Log::Error("Preferences not saved at exit: {}", e.what());
    }
}

std::optional<int> SqlitePreferenceStore::FindInt(std::string_view key) const {
    return m_values.FindInt(key);
}

std::optional<std::string> SqlitePreferenceStore::FindString(std::string_view key) const {
    return m_values.FindString(key);
}

bool SqlitePreferenceStore::HasKey(std::string_view key) const {
    return m_values.HasKey(key);
}

void SqlitePreferenceStore::SetInt(std::string_view key, int value) {
    m_values.SetInt(key, value);
    m_pending.insert_or_assign(std::string(key), Value(value));
    AfterChange();
}

void SqlitePreferenceStore::SetString(std::string_view key, std::string_view value) {
    m_values.SetString(key, value);
    m_pending.insert_or_assign(std::string(key), Value(std::string(value)));
    AfterChange();
}

void SqlitePreferenceStore::DeleteKey(std::string_view key) {
    m_values.DeleteKey(key);
    m_pending.insert_or_assign(std::string(key), std::nullopt);
    AfterChange();
}

void SqlitePreferenceStore::DeleteAll() {
    m_values.DeleteAll();
    m_pending.clear();
    m_pendingWipe = true;
    AfterChange();
}

void SqlitePreferenceStore::AfterChange() {
    if (m_autoFlush && !InBatch()) Flush();
}

std::function<void()> SqlitePreferenceStore::RollbackPoint() {
    return [this, values = m_values.GetEntries(), pending = m_pending, wipe = m_pendingWipe]() {
        m_values = MemoryPreferenceStore(values);
        m_pending = pending;
        m_pendingWipe = wipe;
    };
}

bool SqlitePreferenceStore::IsWritable() const {
    return m_database != nullptr;
}

// Called while the file cannot be written: tries to reach it again and, once
// it can, queues the whole store, since the file holds none of this session.
bool SqlitePreferenceStore::ReachFile() {
    Reached reached = Reach(m_path, false);
    if (!reached.database) {
        Log::Error("Preferences not saved: {}; they stay in memory and the next save tries again",
                   reached.problem);
        return false;
    }
    if (!m_valuesFromFile && reached.existing && !reached.entries->empty()) {
        // A file with values this session never read (say, one put back by
        // hand where a folder stood): keep it rather than write over it.
        reached.database.reset();
        std::string error;
        const auto aside = MoveAside(m_path, "replaced", error);
        if (!aside) {
            Log::Error(
                "Preferences not saved: {} holds values this session has not read and "
                "cannot be moved aside ({})",
                m_path.string(), error);
            return false;
        }
        Log::Warning("{} holds values this session has not read; kept it as {}", m_path.string(),
                     aside->string());
        reached = Reach(m_path, false);
        if (!reached.database) {
            Log::Error("Preferences not saved: {}", reached.problem);
            return false;
        }
    }
    RefreshBackup(*reached.database, m_path);
    Log::Warning("{} can be written again; saving every preference there", m_path.string());
    m_database = std::move(reached.database);
    m_valuesFromFile = true;
    m_pendingWipe = true;
    m_pending.clear();
    for (const auto& [key, value] : m_values.GetEntries()) m_pending.emplace(key, value);
    return true;
}

bool SqlitePreferenceStore::WaitForBackup() {
    if (m_backup.joinable()) {
        m_backup.join();
        if (m_backupResult)
            Log::Warning("Could not refresh the backup of {}: {}", m_path.string(),
                         *m_backupResult);
    }
    return !m_backupResult;
}

bool SqlitePreferenceStore::Flush() {
    if (InBatch() || (m_pending.empty() && !m_pendingWipe)) return true;
    if (!m_database && !ReachFile()) return false;
    std::string error;
    if (!m_database->Write(m_pendingWipe, m_pending, error)) {
        Log::Error(
            "Preferences not saved to {}: {}; they stay in memory and the next save tries "
            "again",
            m_path.string(), error);
        return false;
    }
    m_pending.clear();
    m_pendingWipe = false;
    return true;
}

}  // namespace engine
