/*
 * Passes messages to one spdlog logger, created on first use, and holds the two switches that the
 * header's templates test before they format. Write tests neither switch, so a direct call prints
 * even with the log off.
 */
#include "platform/core/Log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

namespace engine {
namespace {

bool gEnabled = true;
bool gDebugEnabled = false;

spdlog::logger& Logger() {
    // Diagnostics go to standard error so that --json output on standard
    // output stays machine-readable.
    static std::shared_ptr<spdlog::logger> logger = [] {
        auto l = spdlog::stderr_color_st("kelvadi");
        l->set_pattern("[%l] %v");
        // spdlog starts at info, which would drop debug messages after gDebugEnabled had let them
        // through.
        l->set_level(spdlog::level::debug);
        return l;
    }();
    return *logger;
}

}  // namespace

void Log::SetEnabled(bool enabled) {
    gEnabled = enabled;
}
bool Log::IsEnabled() {
    return gEnabled;
}

void Log::SetDebugEnabled(bool enabled) {
    gDebugEnabled = enabled;
}
bool Log::IsDebugEnabled() {
    return gDebugEnabled;
}

void Log::Write(Level level, std::string_view message) {
    switch (level) {
        case Level::Debug:
            // The text is passed as an argument, so braces in it aren't parsed as format fields.
            Logger().debug("{}", message);
            break;
        case Level::Info:
            Logger().info("{}", message);
            break;
        case Level::Warning:
            Logger().warn("{}", message);
            break;
        case Level::Error:
            Logger().error("{}", message);
            break;
    }
}

}  // namespace engine
