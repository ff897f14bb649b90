// The cost of one durable preference write (a setter returns once the value
// survives a kill) against the same upsert in bare SQLite, in the same
// journal and sync mode, in the same run. vs_bare is the ratio of the two.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "platform/store/SqlitePreferenceStore.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

fs::path ScratchFolder() {
    const fs::path folder =
        fs::temp_directory_path() / ("kelvadi-store-bench-" + std::to_string(getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

// A prepared upsert into a table like the store's, one commit per call.
class BareUpsert {
  public:
    explicit BareUpsert(const fs::path& file) {
        sqlite3_open(file.c_str(), &m_db);
        sqlite3_exec(m_db,
                     "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;"
                     "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL,"
                     " int_value INTEGER, text_value TEXT) WITHOUT ROWID;",
                     nullptr, nullptr, nullptr);
        sqlite3_prepare_v2(m_db,
                           "INSERT OR REPLACE INTO prefs (key, kind, int_value, text_value) "
                           "VALUES (?1, 0, ?2, NULL)",
                           -1, &m_put, nullptr);
    }
    ~BareUpsert() {
        sqlite3_finalize(m_put);
        sqlite3_close(m_db);
    }
    BareUpsert(const BareUpsert&) = delete;
    BareUpsert& operator=(const BareUpsert&) = delete;
    bool Put(const char* key, int value) {
        sqlite3_bind_text(m_put, 1, key, -1, SQLITE_STATIC);
        sqlite3_bind_int(m_put, 2, value);
        const bool done = sqlite3_step(m_put) == SQLITE_DONE;
        sqlite3_reset(m_put);
        return done;
    }

  private:
    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_put = nullptr;
};

void BM_Store_Write(benchmark::State& state) {
    const fs::path folder = ScratchFolder();
    std::string error;
    auto store = engine::SqlitePreferenceStore::Open(folder / "prefs.db", &error);
    BareUpsert bare(folder / "bare.db");
    if (!store || !bare.Put("level", 0)) {
        state.SkipWithError(error.empty() ? "bare SQLite failed" : error.c_str());
        return;
    }
    int writes = 0;
    double spent = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        store->SetInt("level", writes);
        store->Flush();
        spent += std::chrono::duration<double>(Clock::now() - start).count();
        ++writes;
    }
    const int bareWrites = writes;
    const auto start = Clock::now();
    for (int i = 0; i < bareWrites; ++i) bare.Put("level", i);
    const double bareSpent = std::chrono::duration<double>(Clock::now() - start).count();
    state.counters["vs_bare"] = (spent / writes) / (bareSpent / bareWrites);
    store.reset();
    fs::remove_all(folder);
}
// A write waits on the disk, not the processor: timed by the clock on the wall.
BENCHMARK(BM_Store_Write)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
