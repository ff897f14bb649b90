#pragma once
// The game's one gateway to rewarded video. It starts the ad network once and
// turns a request (an action for the reward, one for "no video") into calls
// on the network: the mediated video, else the demand-only instance, else
// the failure action at once. One instance for the whole run (InstanceAds);
// a later copy destroys itself.
//
// A request is tied to the screen that made it: its actions run only while
// that screen is still showing. A video that pays out after the player left
// the level or the wheel grants nothing (and says so in the log), so it can
// neither restart a level that is gone nor pay a prize twice. At most one of
// the two actions runs, at most once; a new request replaces the old one.
#include <functional>
#include <memory>
#include <string>

#include "platform/ads/AdNetwork.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace kelvadi {

class AdsManager final : public engine::Component {
    KV_COMPONENT(AdsManager)

  public:
    static inline engine::Ref<AdsManager> InstanceAds;
    // The network's key of this game, and the user it is told (settings).
    static inline std::string appKey;
    static inline std::string userId = "kelvadi-player";
    static constexpr const char* REWARDED_INSTANCE_ID = "0";

    // Test mode: every request succeeds at once and no video is shown.
    bool isRemoveAdsTest = true;
    std::function<void()> onComplete;
    std::function<void()> onFailed;

    template <typename V>
    void Reflect(V& v) {
        v("isRemoveAdsTest", isRemoveAdsTest);
    }

    // The network this instance talks to; set before the object starts.
    // Without one no video is ever available.
    void UseNetwork(std::shared_ptr<engine::AdNetwork> network);
    engine::AdNetwork* network() const { return m_network.get(); }

    // Asks for a rewarded video on behalf of `askingScreen` (the root of the
    // screen whose button asked). `complete` runs when the reward is earned,
    // `failed` when no video can be shown (before this returns) or showing
    // failed; neither when the player closed the video early, the network
    // never answers, or the screen is no longer showing when the answer
    // comes. Callers check the internet first.
    void showVideoReward(std::function<void()> complete, std::function<void()> failed,
                         engine::GameObject* askingScreen);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

  private:
    void OnNetworkEvent(const engine::AdEvent& event);
    // Runs and clears `action` if the asking screen still shows; clears
    // both actions either way.
    void Finish(std::function<void()>& action, const char* what);
    bool AskingScreenShows() const;

    std::shared_ptr<engine::AdNetwork> m_network;
    engine::Ref<engine::GameObject> m_askingScreen;
    bool m_askedByScreen = false;
};

}  // namespace kelvadi
