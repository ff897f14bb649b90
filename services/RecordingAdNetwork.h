#pragma once
// An ad network for tests: it shows nothing and sends nothing. The test says
// which videos are available and sends the network's events itself; every
// call the game makes is recorded by name, in order.
#include <set>
#include <string>
#include <vector>

#include "platform/ads/AdNetwork.h"

namespace kelvadi {

class RecordingAdNetwork final : public engine::AdNetwork {
  public:
    bool mediatedAvailable = false;
    std::set<std::string> demandOnlyAvailable;  // instance ids
    bool paused = false;
    std::string userId;
    std::string appKey;
    // "SetClientSideCallbacks", "ShowRewardedVideo", "ShowDemandOnly 0", ...
    std::vector<std::string> calls;

    void SetClientSideCallbacks(bool enabled) override;
    void ValidateIntegration() override;
    void SetUserId(const std::string& id) override;
    void InitRewardedVideo(const std::string& key) override;
    void InitDemandOnlyRewardedVideo(const std::string& key) override;
    bool IsRewardedVideoAvailable() const override;
    void ShowRewardedVideo() override;
    bool IsDemandOnlyRewardedVideoAvailable(const std::string& instanceId) const override;
    void ShowDemandOnlyRewardedVideo(const std::string& instanceId) override;
    void OnApplicationPause(bool isPaused) override;
    void SetListener(Listener listener) override;

    // Whether the game listens; events sent without a listener are lost.
    bool subscribed() const { return static_cast<bool>(m_listener); }
    int showCount() const;
    // Sends an event as the network would.
    void Send(const engine::AdEvent& event);
    // The video paid out (mediated, or demand-only of `instanceId`).
    void Reward(const std::string& instanceId = {});
    void FailShow(const std::string& instanceId = {});
    // The player closed the video before it paid out: closed, no reward.
    void CloseEarly(const std::string& instanceId = {});

  private:
    Listener m_listener;
};

}  // namespace kelvadi
