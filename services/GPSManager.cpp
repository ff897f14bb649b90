/*
 * Keeps one GPSManager alive across scenes and gives the rest of the game a static way to the game
 * services. The services and the leaderboard id are held in function-level statics, not in the
 * component, so the static calls work with no instance awake. Awake settles which instance stays,
 * then Start initialises the services and, if nobody is signed in, begins a delayed sign-in. Each
 * static call checks for missing services itself.
 */
#include "services/GPSManager.h"

#include <utility>

#include "platform/core/Log.h"
#include "platform/core/ObjectWorld.h"

namespace kelvadi {

using namespace engine;

namespace {
std::shared_ptr<GameServices>& TheServices() {
    static std::shared_ptr<GameServices> services;
    return services;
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

void GPSManager::UseServices(std::shared_ptr<GameServices> services) {
    TheServices() = std::move(services);
}

GameServices* GPSManager::services() {
    return TheServices().get();
}

void GPSManager::Awake() {
    // A second instance destroys itself and leaves Instance pointing at the first. Its Start and
    // OnDestroy compare against Instance too, so it neither signs in nor clears the reference on
    // its way out.
    if (Instance && Instance.Get() != this) {
        world().Destroy(gameObject());
        return;
    }
    Instance = this;
    world().DontDestroyOnLoad(gameObject());
}

void GPSManager::OnDestroy() {
    if (Instance.Get() == this) Instance = nullptr;
}

void GPSManager::Start() {
    if (Instance.Get() != this) return;  // a copy on its way out
    GameServices* s = services();
    if (!s) {
        Log::Debug("game services: none for this run; nobody signs in");
        return;
    }
    s->Initialise();
    // Initialise has already run by here, even when isOpenApp was set beforehand; the flag skips
    // just the automatic sign-in.
    if (isOpenApp) return;
    if (!s->IsSignedIn()) {
        if (m_signIn) StopCoroutine(m_signIn);
        m_signIn = StartCoroutine(SignInLater());
    }
    isOpenApp = true;
}

Routine GPSManager::SignInLater() {
    co_await WaitForSeconds{timerLoad};
    // The routine is past its wait, so the handle is dropped before signing in; Start would
    // otherwise find it set and try to stop it.
    m_signIn = {};
    SignIn([](bool success) {
        if (success)
            Log::Debug("Login successful!");
        else
            Log::Warning("game services: the sign-in failed");
    });
}

bool GPSManager::IsSignedIn() {
    return services() && services()->IsSignedIn();
}

void GPSManager::SignIn(std::function<void(bool success)> done) {
    GameServices* s = services();
    if (!s) {
        if (done) done(false);
        return;
    }
    s->SignIn(std::move(done));
}

void GPSManager::ReportScore(const std::string& leaderboardId, long long score,
                             std::function<void(bool success)> done) {
    // Covers missing services as well as a signed-out player, which is why services() can be used
    // below without another check.
    if (!IsSignedIn()) {
        if (done) done(false);
        return;
    }
    services()->ReportScore(leaderboardId, score, std::move(done));
}

void GPSManager::ShowLeaderboard() {
    if (GameServices* s = services()) s->ShowLeaderboard(StarLeaderboardId());
}

}  // namespace kelvadi
