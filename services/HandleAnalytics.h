#pragma once
// The game's analytics reports: screens shown and named events with their
// parameters. Every report goes to the debug log and to the recorder, when
// one is installed (tests install one to check what a flow reported). A
// desktop adapter that keeps the reports in a file joins later; no report
// ever leaves the machine.
#include <functional>
#include <string>
#include <string_view>

namespace kelvadi {

struct AnalyticsReport {
    enum class Kind { Screen, Event };
    Kind kind = Kind::Event;
    std::string name;
    // A screen's class, or an event's parameter name ("" when none).
    std::string parameter;
    int value = 0;
};

class HandleAnalytics {
  public:
    using Recorder = std::function<void(const AnalyticsReport&)>;

    static void LogScreen(std::string_view screenName, std::string_view screenClass);
    static void LogEventWithString(std::string_view eventName);
    static void LogEventWithParameter(std::string_view eventName, std::string_view parameter,
                                      int value);

    // nullptr removes it.
    static void SetRecorder(Recorder recorder);

  private:
    static void Report(AnalyticsReport report);
};

}  // namespace kelvadi
