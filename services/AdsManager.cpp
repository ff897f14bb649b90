/*
 * Carries one rewarded-video request at a time from a button to its outcome. showVideoReward
 * stores the two actions and the asking screen, then takes the first route open to it: test
 * reward, mediated video, demand-only video, or failure. A network's answer comes back through the
 * listener that Start installs and reaches OnNetworkEvent. Both the immediate and the later
 * outcomes end in Finish, which checks the screen before it runs an action.
 */
#include "services/AdsManager.h"

#include <utility>

#include "platform/core/Log.h"

namespace kelvadi {

using namespace engine;

void AdsManager::Awake() {
    if (InstanceAds && InstanceAds.Get() != this) {
        world().Destroy(gameObject());
        return;
    }
    InstanceAds = this;
    world().DontDestroyOnLoad(gameObject());
}

void AdsManager::OnDestroy() {
    // A duplicate that Awake destroyed also passes through here, so the shared reference is
    // cleared only by the instance that owns it.
    if (InstanceAds.Get() == this) InstanceAds = nullptr;
    if (m_network) m_network->SetListener({});
}

void AdsManager::UseNetwork(std::shared_ptr<AdNetwork> network) {
    // The listener set in Start holds a bare pointer to this component, and the network is shared
    // and may outlive it, so the old one is detached before it is let go.
    if (m_network) m_network->SetListener({});
    m_network = std::move(network);
}

void AdsManager::Start() {
    if (InstanceAds.Get() != this) return;  // a copy on its way out
    if (!m_network) {
        Log::Info("ads: no ad network; rewarded videos are never available");
        return;
    }
    m_network->SetClientSideCallbacks(true);
    m_network->ValidateIntegration();
    m_network->SetUserId(userId);
    m_network->InitRewardedVideo(appKey);
    m_network->InitDemandOnlyRewardedVideo(appKey);
    m_network->SetListener([this](const AdEvent& event) { OnNetworkEvent(event); });
}

void AdsManager::OnApplicationPause(bool paused) {
    if (m_network) m_network->OnApplicationPause(paused);
}

void AdsManager::showVideoReward(std::function<void()> complete, std::function<void()> failed,
                                 GameObject* askingScreen) {
    // Stored before any show call, because the answer can arrive inside it: DesktopAdNetwork sends
    // ShowFailed before its show call returns when no clip is idle.
    onComplete = std::move(complete);
    onFailed = std::move(failed);
    m_askingScreen = askingScreen;
    // Remembered apart from the reference, which by itself could not tell a request made without a
    // screen from one whose screen has since been destroyed.
    m_askedByScreen = askingScreen != nullptr;
    if (isRemoveAdsTest) {
        Log::Debug("ads: test mode, the reward is granted without a video");
        Finish(onComplete, "reward");
        return;
    }
    if (m_network && m_network->IsRewardedVideoAvailable()) {
        m_network->ShowRewardedVideo();
        return;
    }
    if (m_network && m_network->IsDemandOnlyRewardedVideoAvailable(REWARDED_INSTANCE_ID)) {
        m_network->ShowDemandOnlyRewardedVideo(REWARDED_INSTANCE_ID);
        return;
    }
    Log::Info("ads: no rewarded video is available");
    Finish(onFailed, "failure");
}

void AdsManager::OnNetworkEvent(const AdEvent& event) {
    Log::Debug("ads: {}{}{}{}", AdEventName(event.kind),
               event.demandOnly ? " (demand-only " + event.instanceId + ")" : std::string(),
               event.detail.empty() ? "" : ": ", event.detail);
    switch (event.kind) {
        case AdEventKind::Rewarded:
            // A repeated Rewarded finds the action already taken and does nothing.
            if (onComplete) Finish(onComplete, "reward");
            break;
        case AdEventKind::ShowFailed:
            if (onFailed) Finish(onFailed, "failure");
            break;
        default:
            break;
    }
}

bool AdsManager::AskingScreenShows() const {
    if (!m_askedByScreen) return true;
    const GameObject* screen = m_askingScreen.Get();
    return screen && screen->activeInHierarchy();
}

void AdsManager::Finish(std::function<void()>& action, const char* what) {
    // Taken out before it runs: an action that asks for the next video
    // stores new ones, which must survive.
    std::function<void()> run = std::move(action);
    // A moved-from std::function has an unspecified value, so it is emptied explicitly; the
    // reference is to onComplete or onFailed itself, and the guards in OnNetworkEvent rely on it
    // being empty.
    action = nullptr;
    if (!AskingScreenShows()) {
        // The player left the screen that asked: nothing is granted, and
        // the other action of this request can no longer run either.
        Log::Info("ads: the {} came after its screen closed; nothing is granted", what);
        onComplete = nullptr;
        onFailed = nullptr;
        return;
    }
    if (run) run();
}

}  // namespace kelvadi
