#pragma once
// The game's analytics reports: screens shown and named events with their
// parameters. The component starts the service (the availability check,
// one repair attempt) and passes reports on while it is ready; reports made
// before that, or while the service is unavailable, are lost without a
// word, and play never waits for them. Callers use the static operations,
// which go through the last instance that woke (InstanceAnalytics).
//
// A recorder, when installed, sees every report the game asked for, ready
// or not (tests check what a flow reported with it). No adapter sends
// anything off the machine.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/analytics/AnalyticsService.h"
#include "platform/core/Component.h"

namespace kelvadi {

struct AnalyticsReport {
    enum class Kind { Screen, Event };
    Kind kind = Kind::Event;
    std::string name;
    // A screen's class, or an event's parameter name ("" when none).
    std::string parameter;
    int value = 0;
};

class HandleAnalytics final : public engine::Component {
    KV_COMPONENT(HandleAnalytics)

  public:
    using Recorder = std::function<void(const AnalyticsReport&)>;

    static inline engine::Ref<HandleAnalytics> InstanceAnalytics;
    int dependencyStatus = engine::AnalyticsService::kUnavailableOther;

    template <typename V>
    void Reflect(V&) {}

    void Awake() override;
    void Start() override;
    // Whether reports reach the service now.
    bool isReady() const { return m_ready; }

    static void LogEventWithString(std::string_view eventName);
    static void LogEventParameter(std::string_view eventName, std::string_view parameterName,
                                  int value);
    // Offered for completeness; the game itself reports no float.
    static void LogEventWithFloat(std::string_view eventName, std::string_view parameterName,
                                  float value);
    static void LogCurrentScreen(std::string_view nameScreen, std::string_view screenClass);

    // The service every instance starts; nullptr: analytics is off for the
    // run. The user id and the sign-up method are the game's settings.
    static void UseService(std::shared_ptr<engine::AnalyticsService> service, std::string userId,
                           std::string signUpMethod);
    static engine::AnalyticsService* service();

    // nullptr removes it.
    static void SetRecorder(Recorder recorder);

  private:
    void Initialise();
    static void Record(const AnalyticsReport& report);
    // The instance whose service takes reports now, or nullptr.
    static engine::AnalyticsService* ReadyService();

    bool m_ready = false;
};

}  // namespace kelvadi
