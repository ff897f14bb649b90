#pragma once
// The desktop's analytics: every report becomes one JSON line appended to a
// file on this machine (nothing is sent anywhere), so a player or a
// developer can read what the game reported:
//
//   {"time":"2026-12-25T10:15:43.120Z","kind":"event","name":"LEVEL_07_HINT",
//    "parameters":{},"screen":"SCENE_PLAY"}
//
// When the file would pass the rotation size it is renamed to FILE.1 (the
// one older generation kept) and a new one begun. A line is a few hundred
// bytes written with one call and flushed, so it costs a frame nothing
// worth measuring (bench/AnalyticsBench). A failed write is dropped with a
// warning, once: analytics never troubles play.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/analytics/AnalyticsService.h"

namespace kelvadi {

class FileAnalytics final : public engine::AnalyticsService {
  public:
    // Availability answers besides kAvailable and kUnavailableOther.
    static constexpr int kFolderMissing = 2;
    static constexpr int kFileNotWritable = 3;
    static constexpr std::uintmax_t kRotateBytes = 1024 * 1024;

    struct Options {
        std::filesystem::path file{};
        // "Service unavailable" mode: the check fails and the repair cannot
        // help, as when the real service is missing on a device.
        bool unavailable = false;
        std::uintmax_t rotateBytes = kRotateBytes;
        std::function<std::chrono::system_clock::time_point()> clock{};  // none: the system's
    };

    explicit FileAnalytics(Options options);
    ~FileAnalytics() override;
    FileAnalytics(const FileAnalytics&) = delete;
    FileAnalytics& operator=(const FileAnalytics&) = delete;

    // $XDG_STATE_HOME/<product>/analytics.jsonl, else
    // ~/.local/state/<product>/analytics.jsonl; empty when neither is known.
    static std::filesystem::path DefaultPath(const std::string& productName);

    const std::filesystem::path& file() const { return m_options.file; }

    int CheckDependencies() override;
    // Creates the file's folder; `done` runs before this returns.
    void FixDependencies(std::function<void()> done) override;
    void SetCollectionEnabled(bool enabled) override;
    void SetUserProperty(const std::string& name, const std::string& value) override;
    void SetUserId(const std::string& userId) override;
    void LogEvent(const std::string& name,
                  const std::vector<engine::AnalyticsParameter>& parameters) override;
    void SetCurrentScreen(const std::string& screenName, const std::string& screenClass) override;

  private:
    void Append(const char* kind, const std::string& name, const std::string& parametersJson);
    bool Open();
    void Close();
    void RotateIfNeeded(std::size_t lineBytes);

    Options m_options;
    std::FILE* m_out = nullptr;
    std::uintmax_t m_size = 0;
    bool m_collecting = false;
    bool m_warned = false;
    std::string m_screen;
};

}  // namespace kelvadi
