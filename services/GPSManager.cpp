#include "services/GPSManager.h"

namespace kelvadi {

namespace {
std::shared_ptr<LeaderboardService>& TheService() {
    static std::shared_ptr<LeaderboardService> service;
    return service;
}
std::string& TheStarLeaderboard() {
    static std::string id;
    return id;
}
}  // namespace

const std::string& GPSManager::StarLeaderboardId() {
    return TheStarLeaderboard();
}

void GPSManager::SetStarLeaderboardId(std::string leaderboardId) {
    TheStarLeaderboard() = std::move(leaderboardId);
}

void GPSManager::SetService(std::shared_ptr<LeaderboardService> service) {
    TheService() = std::move(service);
}

bool GPSManager::IsSignedIn() {
    return TheService() && TheService()->IsSignedIn();
}

void GPSManager::ReportScore(const std::string& leaderboardId, long long score,
                             std::function<void(bool success)> done) {
    if (!IsSignedIn()) {
        if (done) done(false);
        return;
    }
    TheService()->ReportScore(leaderboardId, score, std::move(done));
}

}  // namespace kelvadi
