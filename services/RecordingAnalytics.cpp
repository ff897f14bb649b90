/*
 * Records analytics calls in order for a test to inspect, and leaves a requested repair open until
 * the test ends it. FixDependencies only stores the callback; FinishRepair changes the status and
 * then runs it.
 */
#include "services/RecordingAnalytics.h"

namespace kelvadi {

bool RecordingAnalytics::FinishRepair() {
    if (!m_repairDone) return false;
    // Set before done() runs, because HandleAnalytics checks the dependencies again inside that
    // callback.
    status = statusAfterRepair;
    auto done = std::move(m_repairDone);
    // Cleared before the call, so a repair requested from within done() stays stored for the next
    // FinishRepair.
    m_repairDone = nullptr;
    done();
    return true;
}

std::vector<std::string> RecordingAnalytics::EventNames() const {
    std::vector<std::string> names;
    for (const Call& c : calls)
        if (c.what == "event") names.push_back(c.name);
    return names;
}

void RecordingAnalytics::FixDependencies(std::function<void()> done) {
    ++repairsAsked;
    // A second request before FinishRepair replaces the first callback, though repairsAsked counts
    // both.
    m_repairDone = std::move(done);
}

void RecordingAnalytics::SetCollectionEnabled(bool enabled) {
    calls.push_back({"collection", "", {}, enabled ? "on" : "off"});
}

void RecordingAnalytics::SetUserProperty(const std::string& name, const std::string& value) {
    calls.push_back({"user_property", name, {}, value});
}

void RecordingAnalytics::SetUserId(const std::string& userId) {
    calls.push_back({"user_id", "", {}, userId});
}

void RecordingAnalytics::LogEvent(const std::string& name,
                                  const std::vector<engine::AnalyticsParameter>& parameters) {
    calls.push_back({"event", name, parameters, ""});
}

void RecordingAnalytics::SetCurrentScreen(const std::string& screenName,
                                          const std::string& screenClass) {
    calls.push_back({"screen", screenName, {}, screenClass});
}

}  // namespace kelvadi
