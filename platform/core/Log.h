#pragma once
// The debug log. Everything the game reports goes through here so that one
// switch (the root's isLogEnabled) can silence it.
//
// Levels: Debug is for the developer (what a frame did, how long a step
// took) and is written only when asked for (--verbose); Info and above are
// what a player running the game from a terminal may want to read.
#include <fmt/format.h>

#include <string_view>

namespace engine {

class Log {
  public:
    enum class Level { Debug, Info, Warning, Error };

    static void SetEnabled(bool enabled);
    static bool IsEnabled();
    // Off unless asked for.
    static void SetDebugEnabled(bool enabled);
    static bool IsDebugEnabled();

    static void Write(Level level, std::string_view message);

    template <typename... Args>
    static void Debug(fmt::format_string<Args...> format, Args&&... args) {
        if (IsEnabled() && IsDebugEnabled())
            Write(Level::Debug, fmt::format(format, std::forward<Args>(args)...));
    }
    template <typename... Args>
    static void Info(fmt::format_string<Args...> format, Args&&... args) {
        if (IsEnabled()) Write(Level::Info, fmt::format(format, std::forward<Args>(args)...));
    }
    template <typename... Args>
    static void Warning(fmt::format_string<Args...> format, Args&&... args) {
        if (IsEnabled()) Write(Level::Warning, fmt::format(format, std::forward<Args>(args)...));
    }
    // Errors are written even with the log switched off: they name a broken
    // file or a lost save, which a player's bug report needs.
    template <typename... Args>
    static void Error(fmt::format_string<Args...> format, Args&&... args) {
        Write(Level::Error, fmt::format(format, std::forward<Args>(args)...));
    }
};

}  // namespace engine
