#pragma once
// The analytics service as the game sees it: an availability check with one
// repair, collection on, a user property and id, events with parameters,
// and the current screen. Adapters live in services/; none of them sends
// anything off the machine. Calls come on the main thread; a repair's
// completion is delivered there too.
#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace engine {

struct AnalyticsParameter {
    std::string name;
    std::variant<long long, double, std::string> value;
};

class AnalyticsService {
  public:
    // The availability check's answer when nothing is wrong.
    static constexpr int kAvailable = 0;
    // The check's answer for "unavailable for another reason".
    static constexpr int kUnavailableOther = 1;

    virtual ~AnalyticsService() = default;

    virtual int CheckDependencies() = 0;
    // Tries to make the service available; `done` runs once when the attempt
    // is over (its outcome is read with a second check).
    virtual void FixDependencies(std::function<void()> done) = 0;

    virtual void SetCollectionEnabled(bool enabled) = 0;
    virtual void SetUserProperty(const std::string& name, const std::string& value) = 0;
    virtual void SetUserId(const std::string& userId) = 0;

    virtual void LogEvent(const std::string& name,
                          const std::vector<AnalyticsParameter>& parameters) = 0;
    virtual void SetCurrentScreen(const std::string& screenName,
                                  const std::string& screenClass) = 0;
};

}  // namespace engine
