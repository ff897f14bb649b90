/*
 * Keeps leaderboards in two SQLite tables, one with a single best row per board and player, the
 * other with a row for each report. Open sets up the connection, its journal and the tables before
 * a ScoreBoard exists, and the other methods rely on that. Report writes both tables in one
 * transaction, while Best and History each read one. All share one connection, and their prepared
 * statements end with the call, before the connection can close.
 */
#include "platform/gameservices/ScoreBoard.h"

#include <sqlite3.h>

#include <system_error>
#include <utility>

#include "platform/core/Log.h"

namespace engine {

namespace {

constexpr int kBusyTimeoutMs = 2000;

// Runs on every Open, so each statement must leave existing tables alone. Report's upsert depends
// on the primary key over board and player.
constexpr const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS leaderboard_best (
    board TEXT NOT NULL,
    player TEXT NOT NULL,
    score INTEGER NOT NULL,
    date TEXT NOT NULL,
    PRIMARY KEY (board, player)
);
CREATE TABLE IF NOT EXISTS leaderboard_history (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    board TEXT NOT NULL,
    player TEXT NOT NULL,
    score INTEGER NOT NULL,
    date TEXT NOT NULL
);
CREATE INDEX IF NOT EXISTS leaderboard_history_player ON leaderboard_history (board, player);
)sql";

// One prepared statement, finalised when it goes.
class Statement {
  public:
    Statement(sqlite3* db, const char* sql) {
        if (sqlite3_prepare_v2(db, sql, -1, &m_statement, nullptr) != SQLITE_OK)
            m_statement = nullptr;
    }
    ~Statement() { sqlite3_finalize(m_statement); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    explicit operator bool() const { return m_statement != nullptr; }
    void Bind(int index, const std::string& text) {
        // SQLITE_TRANSIENT makes SQLite copy the text, so the string need not outlive this call.
        sqlite3_bind_text(m_statement, index, text.c_str(), static_cast<int>(text.size()),
                          SQLITE_TRANSIENT);
    }
    void Bind(int index, long long value) { sqlite3_bind_int64(m_statement, index, value); }
    int Step() { return sqlite3_step(m_statement); }
    std::string Text(int column) const {
        // SQLite's pointer lasts only until the next step or finalise, so the text is copied out.
        // A NULL column reads as an empty string.
        const unsigned char* text = sqlite3_column_text(m_statement, column);
        return text ? reinterpret_cast<const char*>(text) : "";
    }
    long long Integer(int column) const { return sqlite3_column_int64(m_statement, column); }

  private:
    sqlite3_stmt* m_statement = nullptr;
};

}  // namespace

struct ScoreBoard::Database {
    sqlite3* db = nullptr;
    // Also cleans up when Open fails, as SQLite may return a handle even then. Closing null does
    // nothing.
    ~Database() { sqlite3_close(db); }

    bool Execute(const char* sql) {
        return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    std::string Error() const { return sqlite3_errmsg(db); }
};

std::unique_ptr<ScoreBoard> ScoreBoard::Open(const std::filesystem::path& file,
                                             std::string* errorOut) {
    auto fail = [&](std::string reason) -> std::unique_ptr<ScoreBoard> {
        if (errorOut) *errorOut = file.string() + ": " + reason;
        return nullptr;
    };
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    if (ec) return fail("cannot make its folder (" + ec.message() + ")");
    auto database = std::make_unique<Database>();
    const int rc = sqlite3_open_v2(file.string().c_str(), &database->db,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) return fail(database->db ? database->Error() : sqlite3_errstr(rc));
    sqlite3_busy_timeout(database->db, kBusyTimeoutMs);
    // With a write-ahead log, FULL makes SQLite sync the log at each commit, which is what makes a
    // report durable.
    if (!database->Execute("PRAGMA journal_mode=WAL") ||
        !database->Execute("PRAGMA synchronous=FULL") || !database->Execute(kSchema))
        return fail(database->Error());
    return std::unique_ptr<ScoreBoard>(new ScoreBoard(file, std::move(database)));
}

ScoreBoard::ScoreBoard(std::filesystem::path path, std::unique_ptr<Database> database)
    : m_path(std::move(path)), m_database(std::move(database)) {}

ScoreBoard::~ScoreBoard() = default;

bool ScoreBoard::Report(const std::string& board, const std::string& player, long long score) {
    sqlite3* db = m_database->db;
    // Takes the write lock at once, so any wait for another writer comes before the first insert.
    if (!m_database->Execute("BEGIN IMMEDIATE")) {
        Log::Warning("leaderboard {}: {}", m_path.string(), m_database->Error());
        return false;
    }
    Statement history(db,
                      "INSERT INTO leaderboard_history (board, player, score, date) "
                      "VALUES (?1, ?2, ?3, datetime('now'))");
    // Updates only for a strictly higher score. With a best of 120, a report of 90 or of 120 again
    // leaves both score and date alone, so a tie still shows when the score was first reached.
    Statement best(db,
                   "INSERT INTO leaderboard_best (board, player, score, date) "
                   "VALUES (?1, ?2, ?3, datetime('now')) "
                   "ON CONFLICT (board, player) DO UPDATE SET score = excluded.score, "
                   "date = excluded.date WHERE excluded.score > leaderboard_best.score");
    bool written = history && best;
    for (Statement* s : {&history, &best}) {
        if (!written) break;
        s->Bind(1, board);
        s->Bind(2, player);
        s->Bind(3, score);
        // An insert yields no rows, so success is SQLITE_DONE, even when the upsert's WHERE skips
        // the update.
        written = s->Step() == SQLITE_DONE;
    }
    if (written && m_database->Execute("COMMIT")) return true;
    // The error is read before ROLLBACK, which would replace it. Rolling back removes a history
    // row already inserted and lets the next BEGIN start.
    Log::Warning("leaderboard {}: the score is not kept: {}", m_path.string(), m_database->Error());
    m_database->Execute("ROLLBACK");
    return false;
}

std::vector<ScoreBoardEntry> ScoreBoard::Best(const std::string& board, int limit) const {
    std::vector<ScoreBoardEntry> entries;
    // These dates sort as text in time order; the player's name settles ties within the same
    // second.
    Statement query(m_database->db,
                    "SELECT player, score, date FROM leaderboard_best WHERE board = ?1 "
                    "ORDER BY score DESC, date ASC, player ASC LIMIT ?2");
    if (!query) return entries;
    query.Bind(1, board);
    query.Bind(2, static_cast<long long>(limit));
    while (query.Step() == SQLITE_ROW)
        entries.push_back({query.Text(0), query.Integer(1), query.Text(2)});
    return entries;
}

std::vector<ScoreBoardEntry> ScoreBoard::History(const std::string& board,
                                                 const std::string& player) const {
    std::vector<ScoreBoardEntry> entries;
    // Ordered by id because two reports within one second carry the same date.
    Statement query(m_database->db,
                    "SELECT player, score, date FROM leaderboard_history "
                    "WHERE board = ?1 AND player = ?2 ORDER BY id");
    if (!query) return entries;
    query.Bind(1, board);
    query.Bind(2, player);
    while (query.Step() == SQLITE_ROW)
        entries.push_back({query.Text(0), query.Integer(1), query.Text(2)});
    return entries;
}

}  // namespace engine
