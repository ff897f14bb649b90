/*
 * Keeps sign-in, scores and the leaderboard on this machine. Initialise opens the score file,
 * SignIn sets the flag that ReportScore requires, and ShowLeaderboard hands the stored scores to
 * the scene's panel. Viewing needs no sign-in, while a report needs both the sign-in and an open
 * board.
 */
#include "services/DesktopGameServices.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <utility>
#include <vector>

#include "platform/core/Log.h"
#include "services/LeaderboardPanel.h"

namespace kelvadi {

using namespace engine;

std::filesystem::path DesktopGameServices::PathBeside(const std::filesystem::path& preferences) {
    std::filesystem::path board = preferences;
    // Only the last extension is replaced: "save.v2.db" gives "save.v2.leaderboard.db".
    board.replace_extension(".leaderboard.db");
    return board;
}

std::string DesktopGameServices::LocalUserName() {
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    // getpwuid_r also returns 0 when the user has no entry, leaving found null, so both are
    // checked. The name points into buffer and is copied into the returned string before buffer is
    // freed.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
        found->pw_name && *found->pw_name)
        return found->pw_name;
    for (const char* variable : {"USER", "LOGNAME"})
        if (const char* name = std::getenv(variable); name && *name) return name;
    return {};
}

void DesktopGameServices::Initialise() {
    if (m_initialised) return;
    // Set before the file is opened, so a failed open is not tried again by a later call.
    m_initialised = true;
    std::string error;
    m_board = ScoreBoard::Open(m_options.file, &error);
    if (!m_board) Log::Warning("game services: the leaderboard cannot be kept: {}", error);
    Log::Debug("game services: local, player \"{}\"", m_options.player);
}

void DesktopGameServices::SignIn(std::function<void(bool success)> done) {
    if (m_options.signInFails)
        Log::Debug("game services: sign-in refused (signInFails is set)");
    else if (m_options.player.empty())
        Log::Debug("game services: this user has no name to sign in with");
    else
        m_signedIn = true;
    if (done) done(m_signedIn);
}

void DesktopGameServices::ReportScore(const std::string& leaderboardId, long long score,
                                      std::function<void(bool success)> done) {
    // The order matters: m_board is tested before it is used, and a player who is not signed in
    // leaves the file untouched.
    const bool kept =
        m_signedIn && m_board && m_board->Report(leaderboardId, m_options.player, score);
    if (done) done(kept);
}

void DesktopGameServices::ShowLeaderboard(const std::string& leaderboardId) {
    LeaderboardPanel* panel = LeaderboardPanel::InstancePanel.Get();
    if (!panel) {
        Log::Warning("game services: this scene has no leaderboard panel");
        return;
    }
    if (!m_board) {
        panel->ShowBoard({}, m_options.player, {});
        return;
    }
    panel->ShowBoard(m_board->Best(leaderboardId), m_options.player,
                     m_board->History(leaderboardId, m_options.player));
}

}  // namespace kelvadi
