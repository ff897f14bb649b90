#pragma once
// Leaderboards kept on this machine in an SQLite file: per board, each
// player's best score, and every score reported with its date. A report
// lower than the player's best goes into the history and leaves the best
// as it is. Every report is one durable transaction.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct ScoreBoardEntry {
    std::string player;
    long long score = 0;
    // UTC, "YYYY-MM-DD HH:MM:SS".
    std::string date;
};

class ScoreBoard {
  public:
    // Opens (creating it and its folder if needed) the boards at `file`.
    // On failure returns null and, if errorOut is given, a one-line reason.
    static std::unique_ptr<ScoreBoard> Open(const std::filesystem::path& file,
                                            std::string* errorOut = nullptr);
    ~ScoreBoard();
    ScoreBoard(const ScoreBoard&) = delete;
    ScoreBoard& operator=(const ScoreBoard&) = delete;

    // False when the file could not be written (the reason is logged).
    bool Report(const std::string& board, const std::string& player, long long score);
    // Best first; equal scores by who got there first. At most `limit`.
    std::vector<ScoreBoardEntry> Best(const std::string& board, int limit = 100) const;
    // The player's reports on the board, oldest first.
    std::vector<ScoreBoardEntry> History(const std::string& board, const std::string& player) const;

    const std::filesystem::path& path() const { return m_path; }

  private:
    struct Database;
    ScoreBoard(std::filesystem::path path, std::unique_ptr<Database> database);

    std::filesystem::path m_path;
    std::unique_ptr<Database> m_database;
};

}  // namespace engine
