/*
 * Passes the game's screen and event reports to an analytics service once an instance has made
 * that service ready. The service, its user settings and the recorder are shared by the whole run,
 * while readiness belongs to the instance. Start checks the service and goes to Initialise
 * directly or after one repair. The static report calls then look up the last woken instance
 * through ReadyService and drop the report when it gives nullptr.
 */
#include "services/HandleAnalytics.h"

#include "platform/core/Log.h"

namespace kelvadi {

using engine::AnalyticsParameter;
using engine::AnalyticsService;
using engine::Log;

namespace {

struct ServiceSetup {
    std::shared_ptr<AnalyticsService> service;
    std::string userId;
    std::string signUpMethod;
};

ServiceSetup& Setup() {
    static ServiceSetup setup;
    return setup;
}

HandleAnalytics::Recorder& TheRecorder() {
    static HandleAnalytics::Recorder recorder;
    return recorder;
}

}  // namespace

void HandleAnalytics::UseService(std::shared_ptr<AnalyticsService> service, std::string userId,
                                 std::string signUpMethod) {
    Setup() = {std::move(service), std::move(userId), std::move(signUpMethod)};
}

AnalyticsService* HandleAnalytics::service() {
    return Setup().service.get();
}

void HandleAnalytics::SetRecorder(Recorder recorder) {
    TheRecorder() = std::move(recorder);
}

void HandleAnalytics::Awake() {
    // The latest instance to wake takes over, and reports then depend on its own m_ready, which is
    // false until its Start has got through.
    InstanceAnalytics = this;
}

void HandleAnalytics::Start() {
    AnalyticsService* s = service();
    if (!s) {
        Log::Debug("analytics is off for this run");
        return;
    }
    dependencyStatus = s->CheckDependencies();
    if (dependencyStatus == AnalyticsService::kAvailable) {
        Initialise();
        return;
    }
    // One repair, then a second check; no retry during the run. The
    // instance may be gone by the time the repair is over.
    engine::Ref<HandleAnalytics> self(this);
    // The callback may run inside this call, as FileAnalytics does it, or much later, as with
    // RecordingAnalytics. It therefore holds a Ref that can turn out empty, not a bare this.
    s->FixDependencies([self, s] {
        HandleAnalytics* me = self.Get();
        // The captured pointer does not own the service, so it is compared with the current one
        // before it is used. If UseService has installed another meanwhile, the repair's outcome
        // is ignored.
        if (!me || service() != s) return;
        me->dependencyStatus = s->CheckDependencies();
        if (me->dependencyStatus == AnalyticsService::kAvailable)
            me->Initialise();
        else
            Log::Warning("analytics is unavailable ({}); reports are dropped for this run",
                         me->dependencyStatus);
    });
}

// Reached only after a check returned kAvailable, so service() is not null here. m_ready is set
// last, so collection, the sign-up property and the user id are in place before the first report
// passes.
void HandleAnalytics::Initialise() {
    AnalyticsService* s = service();
    s->SetCollectionEnabled(true);
    s->SetUserProperty("sign_up_method", Setup().signUpMethod);
    s->SetUserId(Setup().userId);
    m_ready = true;
    Log::Debug("analytics is ready");
}

AnalyticsService* HandleAnalytics::ReadyService() {
    HandleAnalytics* instance = InstanceAnalytics.Get();
    // Also nullptr when UseService has since removed the service, even though the instance still
    // counts as ready.
    return instance && instance->m_ready ? service() : nullptr;
}

void HandleAnalytics::Record(const AnalyticsReport& report) {
    if (TheRecorder()) TheRecorder()(report);
}

void HandleAnalytics::LogCurrentScreen(std::string_view nameScreen, std::string_view screenClass) {
    Log::Debug("analytics: screen {} ({})", nameScreen, screenClass);
    // Recorded before the readiness test, so the recorder also hears of screens the service never
    // receives.
    Record({AnalyticsReport::Kind::Screen, std::string(nameScreen), std::string(screenClass), 0});
    if (AnalyticsService* s = ReadyService())
        s->SetCurrentScreen(std::string(nameScreen), std::string(screenClass));
}

void HandleAnalytics::LogEventWithString(std::string_view eventName) {
    Log::Debug("analytics: event {}", eventName);
    Record({AnalyticsReport::Kind::Event, std::string(eventName), "", 0});
    if (AnalyticsService* s = ReadyService()) s->LogEvent(std::string(eventName), {});
}

void HandleAnalytics::LogEventParameter(std::string_view eventName, std::string_view parameterName,
                                        int value) {
    Log::Debug("analytics: event {} {}={}", eventName, parameterName, value);
    Record(
        {AnalyticsReport::Kind::Event, std::string(eventName), std::string(parameterName), value});
    if (AnalyticsService* s = ReadyService())
        s->LogEvent(std::string(eventName), {AnalyticsParameter{std::string(parameterName),
                                                                static_cast<long long>(value)}});
}

void HandleAnalytics::LogEventWithFloat(std::string_view eventName, std::string_view parameterName,
                                        float value) {
    Log::Debug("analytics: event {} {}={}", eventName, parameterName, value);
    if (AnalyticsService* s = ReadyService())
        s->LogEvent(std::string(eventName),
                    {AnalyticsParameter{std::string(parameterName), static_cast<double>(value)}});
}

}  // namespace kelvadi
