#pragma once
// The desktop's ad network: the rewarded video is the game's own short clip
// (RewardedClip, the screen file Screens/RewardedClip), so a video button
// does what it does on a phone without anything leaving the machine. One
// clip serves the mediated and every demand-only request, one at a time.
#include <string>

#include "platform/ads/AdNetwork.h"
#include "platform/core/Object.h"

namespace engine {
class ObjectWorld;
}

namespace kelvadi {

class RewardedClip;

class DesktopAdNetwork final : public engine::AdNetwork {
  public:
    explicit DesktopAdNetwork(engine::ObjectWorld& world) : m_world(world) {}

    void SetClientSideCallbacks(bool) override {}
    void ValidateIntegration() override;
    void SetUserId(const std::string&) override {}
    void InitRewardedVideo(const std::string&) override { m_ready = true; }
    void InitDemandOnlyRewardedVideo(const std::string&) override { m_demandOnlyReady = true; }
    bool IsRewardedVideoAvailable() const override;
    void ShowRewardedVideo() override;
    bool IsDemandOnlyRewardedVideoAvailable(const std::string& instanceId) const override;
    void ShowDemandOnlyRewardedVideo(const std::string& instanceId) override;
    void OnApplicationPause(bool paused) override;
    void SetListener(Listener listener) override { m_listener = std::move(listener); }

  private:
    // The scene's clip when it can start one now, else nullptr.
    RewardedClip* IdleClip() const;
    void Show(bool demandOnly, const std::string& instanceId);

    engine::ObjectWorld& m_world;
    Listener m_listener;
    bool m_ready = false;
    bool m_demandOnlyReady = false;
};

}  // namespace kelvadi
