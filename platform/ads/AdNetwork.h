#pragma once
// The ad mediation network rewarded videos come from, as the game sees it.
// A network serves videos in two ways: mediated (it picks the source) and
// demand-only (one named instance of one source). Showing is asynchronous:
// the outcome arrives later as events, on the main thread, through the one
// listener. A network that never answers sends nothing; a player who closes
// a video before it paid out gets a Closed event and no Rewarded one.
#include <functional>
#include <string>

namespace engine {

enum class AdEventKind {
    Opened,
    Closed,
    Clicked,
    AvailabilityChanged,
    Started,  // mediated form only
    Ended,    // mediated form only
    Rewarded,
    ShowFailed,
};

struct AdEvent {
    AdEventKind kind = AdEventKind::Opened;
    // false: the mediated form; true: the demand-only form of `instanceId`.
    bool demandOnly = false;
    std::string instanceId;
    bool available = false;  // AvailabilityChanged: the new availability
    std::string detail;      // ShowFailed: the network's reason
};

// The event's name as the debug log writes it ("Rewarded", "ShowFailed", ...).
const char* AdEventName(AdEventKind kind);

class AdNetwork {
  public:
    using Listener = std::function<void(const AdEvent&)>;

    virtual ~AdNetwork() = default;

    // Start-up, in this order: callbacks on, integration check, user, the
    // rewarded-video unit, then its demand-only mode.
    virtual void SetClientSideCallbacks(bool enabled) = 0;
    virtual void ValidateIntegration() = 0;
    virtual void SetUserId(const std::string& userId) = 0;
    virtual void InitRewardedVideo(const std::string& appKey) = 0;
    virtual void InitDemandOnlyRewardedVideo(const std::string& appKey) = 0;

    virtual bool IsRewardedVideoAvailable() const = 0;
    virtual void ShowRewardedVideo() = 0;
    virtual bool IsDemandOnlyRewardedVideoAvailable(const std::string& instanceId) const = 0;
    virtual void ShowDemandOnlyRewardedVideo(const std::string& instanceId) = 0;

    // The application went to the background (true) or came back (false).
    virtual void OnApplicationPause(bool paused) = 0;

    // Every event goes to this listener; an empty one unsubscribes.
    virtual void SetListener(Listener listener) = 0;
};

}  // namespace engine
