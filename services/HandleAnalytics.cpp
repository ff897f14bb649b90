#include "services/HandleAnalytics.h"

#include "platform/core/Log.h"

namespace kelvadi {

namespace {
HandleAnalytics::Recorder& TheRecorder() {
    static HandleAnalytics::Recorder recorder;
    return recorder;
}
}  // namespace

void HandleAnalytics::SetRecorder(Recorder recorder) {
    TheRecorder() = std::move(recorder);
}

void HandleAnalytics::Report(AnalyticsReport report) {
    if (report.kind == AnalyticsReport::Kind::Screen)
        engine::Log::Debug("analytics: screen {} ({})", report.name, report.parameter);
    else if (report.parameter.empty())
        engine::Log::Debug("analytics: event {}", report.name);
    else
        engine::Log::Debug("analytics: event {} {}={}", report.name, report.parameter,
                           report.value);
    if (TheRecorder()) TheRecorder()(report);
}

void HandleAnalytics::LogScreen(std::string_view screenName, std::string_view screenClass) {
    Report({AnalyticsReport::Kind::Screen, std::string(screenName), std::string(screenClass), 0});
}

void HandleAnalytics::LogEventWithString(std::string_view eventName) {
    Report({AnalyticsReport::Kind::Event, std::string(eventName), "", 0});
}

void HandleAnalytics::LogEventWithParameter(std::string_view eventName, std::string_view parameter,
                                            int value) {
    Report({AnalyticsReport::Kind::Event, std::string(eventName), std::string(parameter), value});
}

}  // namespace kelvadi
