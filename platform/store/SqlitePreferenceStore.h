#pragma once
// The preference store of a real game: one SQLite file (WAL journal,
// synchronous=FULL), mirrored in memory so that reads never touch the disk.
//
// What it promises:
// - Flush writes every change since the last successful Flush in one
//   transaction. Once it returns true the changes survive a kill or a power
//   cut. When it fails (full disk, read-only folder, ...) it logs why, returns
//   false, leaves the file as it was and keeps the changes, so the next Flush
//   tries again. With SetAutoFlush(true) every setter flushes by itself.
//   Destroying the store flushes what is still pending.
// - Open never throws, and nothing of the player's is ever deleted:
//   * a damaged file (fails `PRAGMA quick_check`, not a database, not this
//     game's, unreadable, or empty while a backup or a -wal exists) is renamed to
//     `<file>.damaged-YYYYMMDD-HHMMSS` (UTC; `-2`, `-3`, ... when taken), with
//     its -wal / -shm / -journal side files renamed alongside, and the last good
//     backup `<file>.bak` is restored in its place. Side files left without
//     their database are moved aside the same way before anything is created.
//     A missing file with a backup next to it is restored from the backup.
//     Only when no good backup exists does the store start from defaults; a
//     backup that is itself damaged is moved aside the same way
//     (`<file>.bak.damaged-...`) before a new one replaces it.
//   * after every successful open the backup is refreshed (VACUUM INTO a
//     temporary file, fsync, atomic rename over `<file>.bak`) on a thread
//     of its own through a read-only connection, so the open does not wait
//     for the syncs; WaitForBackup (and the destructor) wait for it.
//   * when the file cannot be written (read-only folder or file, full disk,
//     a directory standing at the file's path, a damaged file that cannot be
//     moved aside), the store still opens if it can read the saved values, from
//     the file itself or else from the backup: reads work, every Flush fails
//     with the reason and tries again to reach the file, and once it can, the
//     whole store is written there. A directory at the file's path is never
//     moved or deleted: it is not a damaged save, and it may hold anything.
//     If by then a sound file with values this session never read stands at
//     the path (say, a save put back by hand), it is kept as
//     `<file>.replaced-YYYYMMDD-HHMMSS` rather than written over.
//   * Open returns null, with a message naming the file and the reason, only
//     when the file can be neither written nor read and there is no good
//     backup (the caller may fall back to a MemoryPreferenceStore), or when the
//     file was written by a newer version of the game (left untouched).
// - Not thread-safe: use one store from one thread.
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "platform/store/MemoryPreferenceStore.h"
#include "platform/store/PreferenceStore.h"

namespace engine {

class SqlitePreferenceStore final : public PreferenceStore {
  public:
    // Opens (creating it and its folder if needed) the store at `file`, as
    // described above. On failure returns null and, if errorOut is given, puts
    // a one-line reason there.
    static std::unique_ptr<SqlitePreferenceStore> Open(const std::filesystem::path& file,
                                                       std::string* errorOut = nullptr);

    // `prefs.db` in the platform's folder for this game's saves, created if
    // needed: on Linux `$XDG_DATA_HOME/<organisation>/<application>`, where
    // an XDG_DATA_HOME that is not an absolute path is ignored (logged) for
    // ~/.local/share, as the XDG rules say; elsewhere SDL's pref path. Without
    // any of these, the current folder (logged).
    static std::filesystem::path DefaultPath(std::string_view organisation,
                                             std::string_view application);

    // Where the backup of `file` lives.
    static std::filesystem::path BackupPathFor(const std::filesystem::path& file);

    ~SqlitePreferenceStore() override;
    SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
    SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;

    std::optional<int> FindInt(std::string_view key) const override;
    std::optional<std::string> FindString(std::string_view key) const override;
    bool HasKey(std::string_view key) const override;
    void SetInt(std::string_view key, int value) override;
    void SetString(std::string_view key, std::string_view value) override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    bool Flush() override;

    // When on, every setter, DeleteKey and DeleteAll flushes at once (a
    // failure is logged and the change stays pending, as with Flush); inside
    // a batch the group is written at its end instead.
    void SetAutoFlush(bool autoFlush) { m_autoFlush = autoFlush; }

    // Waits for the backup refresh that Open started; false (and logged)
    // when it failed. True when there was none to wait for.
    bool WaitForBackup();

    // False while the file cannot be written (see above); Flush keeps trying.
    bool IsWritable() const;
    const std::filesystem::path& GetPath() const { return m_path; }

    class Database;  // one SQLite connection; defined in the .cpp

  protected:
    std::function<void()> RollbackPoint() override;

  private:
    // A value to write, or none for a deletion.
    using PendingChanges =
        std::map<std::string, std::optional<MemoryPreferenceStore::Value>, std::less<>>;

    SqlitePreferenceStore(std::filesystem::path path, std::unique_ptr<Database> database,
                          MemoryPreferenceStore::Entries entries, bool valuesFromFile);
    bool ReachFile();
    void AfterChange();

    std::filesystem::path m_path;
    std::unique_ptr<Database> m_database;  // null while the file cannot be written
    MemoryPreferenceStore m_values;
    // Changes not yet durable, applied after wiping the table when
    // m_pendingWipe is set.
    PendingChanges m_pending;
    bool m_pendingWipe = false;
    // Whether m_values came from the file at m_path (rather than its backup).
    bool m_valuesFromFile = true;
    bool m_autoFlush = false;
    // The backup refresh started by Open, and why it failed if it did (set
    // by that thread, read once it has been joined).
    std::thread m_backup;
    std::optional<std::string> m_backupResult;
};

}  // namespace engine
