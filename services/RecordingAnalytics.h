#pragma once
// An analytics service for tests: keeps what reached it, in order, and
// answers the availability check with a status the test chose (the repair
// runs when the test says so, as a real one completes later).
#include <functional>
#include <string>
#include <vector>

#include "platform/analytics/AnalyticsService.h"

namespace kelvadi {

class RecordingAnalytics final : public engine::AnalyticsService {
  public:
    struct Call {
        std::string what;  // "event", "screen", "collection", "user_property", "user_id"
        std::string name;
        std::vector<engine::AnalyticsParameter> parameters;
        std::string detail;  // screen class, property value, user id
    };

    // What the check answers before and after the repair.
    int status = kAvailable;
    int statusAfterRepair = kAvailable;
    int repairsAsked = 0;
    std::vector<Call> calls;

    // Completes the repair asked for (if any); returns whether there was one.
    bool FinishRepair();
    // The events' names, in order.
    std::vector<std::string> EventNames() const;

    int CheckDependencies() override { return status; }
    void FixDependencies(std::function<void()> done) override;
    void SetCollectionEnabled(bool enabled) override;
    void SetUserProperty(const std::string& name, const std::string& value) override;
    void SetUserId(const std::string& userId) override;
    void LogEvent(const std::string& name,
                  const std::vector<engine::AnalyticsParameter>& parameters) override;
    void SetCurrentScreen(const std::string& screenName, const std::string& screenClass) override;

  private:
    std::function<void()> m_repairDone;
};

}  // namespace kelvadi
