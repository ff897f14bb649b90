/*
 * Plays the scene's RewardedClip as if it were a network's video. Both kinds of request go through
 * Show, which turns what the clip reports into AdEvents for the listener. A kind is available once
 * its Init call has set its flag and while the clip is idle.
 */
#include "services/DesktopAdNetwork.h"

#include "platform/core/Log.h"
#include "platform/core/ObjectWorld.h"
#include "services/RewardedClip.h"

namespace kelvadi {

using namespace engine;

RewardedClip* DesktopAdNetwork::IdleClip() const {
    RewardedClip* clip = m_world.FindObjectOfType<RewardedClip>(true);
    // A clip that is already playing counts as none, which keeps two requests from sharing one
    // showing.
    return clip && !clip->playing() ? clip : nullptr;
}

void DesktopAdNetwork::ValidateIntegration() {
    if (!m_world.FindObjectOfType<RewardedClip>(true))
        Log::Warning(
            "ads: the scene has no rewarded clip (Screens/RewardedClip); no video can "
            "be shown");
}

bool DesktopAdNetwork::IsRewardedVideoAvailable() const {
    return m_ready && IdleClip();
}

bool DesktopAdNetwork::IsDemandOnlyRewardedVideoAvailable(const std::string&) const {
    return m_demandOnlyReady && IdleClip();
}

void DesktopAdNetwork::ShowRewardedVideo() {
    Show(false, {});
}

void DesktopAdNetwork::ShowDemandOnlyRewardedVideo(const std::string& instanceId) {
    Show(true, instanceId);
}

void DesktopAdNetwork::Show(bool demandOnly, const std::string& instanceId) {
    const auto send = [this, demandOnly, instanceId](AdEventKind kind, std::string detail) {
        AdEvent event;
        event.kind = kind;
        event.demandOnly = demandOnly;
        event.instanceId = instanceId;
        event.detail = std::move(detail);
        // The handler is copied before the call, so it stays alive even if it replaces or clears
        // m_listener while running.
        if (Listener listener = m_listener) listener(event);
    };
    // Looked up again, since the clip may have started or gone after the availability check.
    RewardedClip* clip = IdleClip();
    if (!clip) {
        send(AdEventKind::ShowFailed, "no clip can be shown now");
        return;
    }
    clip->Play([send](AdEventKind kind) { send(kind, {}); });
}

void DesktopAdNetwork::OnApplicationPause(bool paused) {
    if (RewardedClip* clip = m_world.FindObjectOfType<RewardedClip>(true)) clip->SetPaused(paused);
}

}  // namespace kelvadi
