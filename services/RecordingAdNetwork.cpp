/*
 * Stands in for an ad network by writing down the game's calls and playing back events on request.
 * Availability is read straight from public fields the test sets, and those queries leave no entry
 * in calls. Showing a video only records the call; the outcome comes when the test calls Reward,
 * FailShow or CloseEarly, which build an event and pass it to the listener through Send.
 */
#include "services/RecordingAdNetwork.h"

#include <algorithm>

namespace kelvadi {

using engine::AdEvent;
using engine::AdEventKind;

void RecordingAdNetwork::SetClientSideCallbacks(bool enabled) {
    calls.push_back(enabled ? "SetClientSideCallbacks on" : "SetClientSideCallbacks off");
}

void RecordingAdNetwork::ValidateIntegration() {
    calls.push_back("ValidateIntegration");
}

void RecordingAdNetwork::SetUserId(const std::string& id) {
    userId = id;
    calls.push_back("SetUserId");
}

void RecordingAdNetwork::InitRewardedVideo(const std::string& key) {
    appKey = key;
    calls.push_back("InitRewardedVideo");
}

void RecordingAdNetwork::InitDemandOnlyRewardedVideo(const std::string& key) {
    // Both init calls write the same appKey, so it holds the key of the latest one; calls tells
    // which kind was used.
    appKey = key;
    calls.push_back("InitDemandOnlyRewardedVideo");
}

bool RecordingAdNetwork::IsRewardedVideoAvailable() const {
    return mediatedAvailable;
}

void RecordingAdNetwork::ShowRewardedVideo() {
    calls.push_back("ShowRewardedVideo");
}

bool RecordingAdNetwork::IsDemandOnlyRewardedVideoAvailable(const std::string& instanceId) const {
    return demandOnlyAvailable.count(instanceId) > 0;
}

void RecordingAdNetwork::ShowDemandOnlyRewardedVideo(const std::string& instanceId) {
    calls.push_back("ShowDemandOnly " + instanceId);
}

void RecordingAdNetwork::OnApplicationPause(bool isPaused) {
    paused = isPaused;
    calls.push_back(isPaused ? "Pause" : "Resume");
}

void RecordingAdNetwork::SetListener(Listener listener) {
    m_listener = std::move(listener);
}

int RecordingAdNetwork::showCount() const {
    // Counts the entries that begin with "Show", so "ShowRewardedVideo" and "ShowDemandOnly 0"
    // both count, while "SetUserId" does not.
    return static_cast<int>(std::count_if(
        calls.begin(), calls.end(), [](const std::string& c) { return c.rfind("Show", 0) == 0; }));
}

void RecordingAdNetwork::Send(const AdEvent& event) {
    // A copy: the listener may replace itself while it runs.
    if (Listener listener = m_listener) listener(event);
}

namespace {
AdEvent Event(AdEventKind kind, const std::string& instanceId) {
    AdEvent event;
    event.kind = kind;
    // An empty instance id marks the mediated video, the default of the helpers below; any other
    // id makes the event demand-only.
    event.demandOnly = !instanceId.empty();
    event.instanceId = instanceId;
    return event;
}
}  // namespace

// Sends two events in order, the reward first and then the close. Each Send looks up the listener
// afresh, so one installed during the first event receives the second.
void RecordingAdNetwork::Reward(const std::string& instanceId) {
    Send(Event(AdEventKind::Rewarded, instanceId));
    Send(Event(AdEventKind::Closed, instanceId));
}

void RecordingAdNetwork::FailShow(const std::string& instanceId) {
    AdEvent event = Event(AdEventKind::ShowFailed, instanceId);
    event.detail = "no fill";
    Send(event);
}

void RecordingAdNetwork::CloseEarly(const std::string& instanceId) {
    Send(Event(AdEventKind::Closed, instanceId));
}

}  // namespace kelvadi
