#pragma once
// Game services on this machine: the local player signs in as the
// operating system's user, scores go to the game's own leaderboard file
// (best total per player and every report with its date), and the
// leaderboard shows in the game's own panel (LeaderboardPanel). Answers
// come at once. Nothing leaves the machine.
//
// When the board's file cannot be opened the player still signs in and
// plays; reports fail (logged) and the panel shows an empty board.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/gameservices/GameServices.h"
#include "platform/gameservices/ScoreBoard.h"

namespace kelvadi {

class DesktopGameServices final : public engine::GameServices {
  public:
    struct Options {
        // The board's file; ":memory:" keeps the boards for this run only.
        std::filesystem::path file;
        // The name the local player signs in with; empty: none can sign in.
        std::string player;
        // Every sign-in fails (a setting, to show the failure paths).
        bool signInFails = false;
    };

    // The board file of the save `preferences`: beside it, named after it
    // ("prefs.db" keeps its boards in "prefs.leaderboard.db").
    static std::filesystem::path PathBeside(const std::filesystem::path& preferences);
    // The operating system's name of the user running the game; empty when
    // it has none.
    static std::string LocalUserName();

    explicit DesktopGameServices(Options options) : m_options(std::move(options)) {}

    void Initialise() override;
    bool IsSignedIn() const override { return m_signedIn; }
    void SignIn(std::function<void(bool success)> done) override;
    void ReportScore(const std::string& leaderboardId, long long score,
                     std::function<void(bool success)> done) override;
    void ShowLeaderboard(const std::string& leaderboardId) override;

    // Null until initialised, or when the file could not be opened.
    engine::ScoreBoard* board() const { return m_board.get(); }

  private:
    Options m_options;
    std::unique_ptr<engine::ScoreBoard> m_board;
    bool m_initialised = false;
    bool m_signedIn = false;
};

}  // namespace kelvadi
