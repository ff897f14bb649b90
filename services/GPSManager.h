#pragma once
// The game-services account: the start-up sign-in, whether a player is
// signed in, reporting a score and showing the leaderboard. One instance
// for the whole run (Instance); a later copy destroys itself without a
// second sign-in. The start-up sign-in waits `timerLoad` seconds of game
// time and happens only when nobody is signed in yet; its outcome only
// reaches the debug log. Without services (none installed) nobody is ever
// signed in and nothing is reported. No adapter sends anything off the
// machine.
//
// Callers use the static operations; they work with or without an
// instance, so a result screen reports even in a scene without one.
#include <functional>
#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/gameservices/GameServices.h"

namespace kelvadi {

class GPSManager final : public engine::Component {
    KV_COMPONENT(GPSManager)

  public:
    static inline engine::Ref<GPSManager> Instance;
    float timerLoad = 5;
    bool isOpenApp = false;

    template <typename V>
    void Reflect(V& v) {
        v("timerLoad", timerLoad);
        v("isOpenApp", isOpenApp);
    }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    static bool IsSignedIn();
    // done(success) runs once; at once with false without services.
    static void SignIn(std::function<void(bool success)> done);
    static void ReportScore(const std::string& leaderboardId, long long score,
                            std::function<void(bool success)> done);
    // The star board, as the services show it.
    static void ShowLeaderboard();

    // The services of the run; nullptr: nobody signed in.
    static void UseServices(std::shared_ptr<engine::GameServices> services);
    static engine::GameServices* services();
    // The leaderboard of the players' star totals (a setting of the account).
    static const std::string& StarLeaderboardId();
    static void SetStarLeaderboardId(std::string leaderboardId);

  private:
    engine::Routine SignInLater();

    engine::RoutineHandle m_signIn;
};

}  // namespace kelvadi
