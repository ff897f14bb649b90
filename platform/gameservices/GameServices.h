#pragma once
// The platform's game services as the game sees them: set-up, whether the
// local player is signed in, signing in, reporting a score to a
// leaderboard and showing a leaderboard. Adapters live in services/; none
// of them sends anything off the machine. Calls come on the main thread;
// the sign-in and report answers arrive there too, possibly later.
#include <functional>
#include <string>

namespace engine {

class GameServices {
  public:
    virtual ~GameServices() = default;

    // The default client configuration, the service's debug log on, the
    // service made the active one. Before any other call.
    virtual void Initialise() = 0;
    // Answers at once.
    virtual bool IsSignedIn() const = 0;
    // done(success) runs once, now or later.
    virtual void SignIn(std::function<void(bool success)> done) = 0;
    // done(success) runs once, now or later.
    virtual void ReportScore(const std::string& leaderboardId, long long score,
                             std::function<void(bool success)> done) = 0;
    // The service's own view of the board, over the game.
    virtual void ShowLeaderboard(const std::string& leaderboardId) = 0;
};

}  // namespace engine
