#pragma once
// The game-services account: whether a player is signed in, and reporting a
// score to a leaderboard. Until a sign-in adapter exists nobody is signed in
// and nothing is reported; tests install a signed-in stand-in to follow the
// report path. Nothing here sends anything off the machine.
#include <functional>
#include <memory>
#include <string>

namespace kelvadi {

class LeaderboardService {
  public:
    virtual ~LeaderboardService() = default;
    virtual bool IsSignedIn() const = 0;
    // done(success) may be called later, on the main thread.
    virtual void ReportScore(const std::string& leaderboardId, long long score,
                             std::function<void(bool success)> done) = 0;
};

class GPSManager {
  public:
    static bool IsSignedIn();
    static void ReportScore(const std::string& leaderboardId, long long score,
                            std::function<void(bool success)> done);
    // nullptr: nobody signed in.
    static void SetService(std::shared_ptr<LeaderboardService> service);
    // The leaderboard of the players' star totals (a setting of the account).
    static const std::string& StarLeaderboardId();
    static void SetStarLeaderboardId(std::string leaderboardId);
};

}  // namespace kelvadi
