/*
 * Writes analytics as one JSON object per line to a local file. The logging calls build their
 * parameters as JSON text and pass it to Append, which adds time and current screen, rotates the
 * file when it would grow too large, and writes. Open and Close manage the file handle and m_size,
 * the byte count that rotation relies on. CheckDependencies tells whether the file can be used,
 * and FixDependencies can create its folder.
 */
#include "services/FileAnalytics.h"

#include <fmt/chrono.h>
#include <fmt/format.h>

#include <cstdlib>
#include <nlohmann/json.hpp>
#include <system_error>

#include "platform/core/Log.h"

namespace kelvadi {

namespace fs = std::filesystem;
using engine::AnalyticsParameter;
using engine::Log;
using json = nlohmann::json;

namespace {

std::string IsoTime(std::chrono::system_clock::time_point t) {
    const auto ms = std::chrono::time_point_cast<std::chrono::milliseconds>(t);
    const auto seconds = std::chrono::time_point_cast<std::chrono::seconds>(ms);
    // What is left after whole seconds, padded to three digits below: 7 ms prints as ".007".
    const auto fraction = (ms - seconds).count();
    return fmt::format("{:%Y-%m-%dT%H:%M:%S}.{:03}Z", seconds, fraction);
}

std::string Quoted(const std::string& text) {
    // Dumping through the JSON library adds the quotes and escapes, and line breaks inside the
    // text become \n, which keeps a record on one line. Invalid UTF-8 is replaced; the default
    // handler would throw.
    return json(text).dump(-1, ' ', false, json::error_handler_t::replace);
}

json ParametersJson(const std::vector<AnalyticsParameter>& parameters) {
    // Starts as an object so that an empty list gives {} and not null. A repeated name keeps its
    // last value.
    json out = json::object();
    for (const AnalyticsParameter& p : parameters)
        std::visit([&](const auto& v) { out[p.name] = v; }, p.value);
    return out;
}

}  // namespace

FileAnalytics::FileAnalytics(Options options) : m_options(std::move(options)) {
    if (!m_options.clock) m_options.clock = [] { return std::chrono::system_clock::now(); };
}

FileAnalytics::~FileAnalytics() {
    Close();
}

fs::path FileAnalytics::DefaultPath(const std::string& productName) {
    const char* stateHome = std::getenv("XDG_STATE_HOME");
    const char* home = std::getenv("HOME");
    fs::path base;
    // A relative XDG folder is ignored, as the XDG rules ask.
    if (stateHome && stateHome[0] == '/')
        base = stateHome;
    else if (home && home[0] == '/')
        base = fs::path(home) / ".local" / "state";
    // With neither variable usable the path stays empty, which CheckDependencies reports as
    // kUnavailableOther.
    if (base.empty()) return {};
    return base / productName / "analytics.jsonl";
}

int FileAnalytics::CheckDependencies() {
    if (m_options.unavailable || m_options.file.empty()) return kUnavailableOther;
    std::error_code ec;
    const fs::path folder = m_options.file.parent_path();
    if (!folder.empty() && !fs::is_directory(folder, ec)) return kFolderMissing;
    // Opening in append mode is the test itself: it creates the file if needed and leaves it open
    // for the first record.
    return Open() ? kAvailable : kFileNotWritable;
}

void FileAnalytics::FixDependencies(std::function<void()> done) {
    if (!m_options.unavailable && !m_options.file.empty()) {
        std::error_code ec;
        const fs::path folder = m_options.file.parent_path();
        if (!folder.empty()) fs::create_directories(folder, ec);
        if (ec) Log::Warning("analytics: cannot make {}: {}", folder.string(), ec.message());
    }
    // Runs even when the folder could not be made, so it does not signal success;
    // CheckDependencies has to be asked again.
    if (done) done();
}

bool FileAnalytics::Open() {
    if (m_out) return true;
    m_out = std::fopen(m_options.file.c_str(), "ab");
    if (!m_out) return false;
    std::error_code ec;
    // Lines kept from earlier runs count towards the limit too.
    m_size = fs::file_size(m_options.file, ec);
    if (ec) m_size = 0;
    return true;
}

void FileAnalytics::Close() {
    if (m_out) std::fclose(m_out);
    m_out = nullptr;
}

void FileAnalytics::RotateIfNeeded(std::size_t lineBytes) {
    // An exact fit stays: with a limit of 1000 and 950 bytes written, a 50-byte line is appended
    // and a 51-byte line rotates first. A size of 0 skips rotation, so a line longer than the
    // whole limit does not push out the older file for an empty one.
    if (m_size == 0 || m_size + lineBytes <= m_options.rotateBytes) return;
    // Closed before the rename, since an open handle would follow the file to its new name and
    // later lines would land in the older one.
    Close();
    fs::path older = m_options.file;
    older += ".1";
    std::error_code ec;
    fs::rename(m_options.file, older, ec);  // replaces the older generation
    if (ec) Log::Warning("analytics: cannot rotate {}: {}", m_options.file.string(), ec.message());
    // The next Open measures the file afresh, so after a failed rename the true size returns and
    // rotation is tried again.
    m_size = 0;
}

void FileAnalytics::Append(const char* kind, const std::string& name,
                           const std::string& parametersJson) {
    if (!m_collecting) return;
    // Keys in a fixed order, so the file reads the same from run to run.
    std::string text = "{\"time\":" + Quoted(IsoTime(m_options.clock())) + ",\"kind\":\"" + kind +
                       "\",\"name\":" + Quoted(name) + ",\"parameters\":" + parametersJson +
                       ",\"screen\":" + Quoted(m_screen) + "}\n";
    RotateIfNeeded(text.size());
    // Flushed line by line, so records already written survive a crash of the game.
    const bool written = Open() && std::fwrite(text.data(), 1, text.size(), m_out) == text.size() &&
                         std::fflush(m_out) == 0;
    if (written) {
        m_size += text.size();
        return;
    }
    if (!m_warned)
        Log::Warning("analytics: cannot write {}; reports are dropped", m_options.file.string());
    m_warned = true;
    // Closing makes the next record reopen the file and measure it again, including part of a line
    // that did get written. Logging thus resumes once the file is writable, while the warning is
    // given only once.
    Close();
}

void FileAnalytics::SetCollectionEnabled(bool enabled) {
    m_collecting = enabled;
}

void FileAnalytics::SetUserProperty(const std::string& name, const std::string& value) {
    Append("user_property", name, "{\"value\":" + Quoted(value) + "}");
}

void FileAnalytics::SetUserId(const std::string& userId) {
    Append("user_id", userId, "{}");
}

void FileAnalytics::LogEvent(const std::string& name,
                             const std::vector<AnalyticsParameter>& parameters) {
    Append("event", name,
           ParametersJson(parameters).dump(-1, ' ', false, json::error_handler_t::replace));
}

void FileAnalytics::SetCurrentScreen(const std::string& screenName,
                                     const std::string& screenClass) {
    // Set before Append so that the record carries the new screen, and set even while collection
    // is off, so later events name the right one.
    m_screen = screenName;
    Append("screen", screenName, "{\"screen_class\":" + Quoted(screenClass) + "}");
}

}  // namespace kelvadi
