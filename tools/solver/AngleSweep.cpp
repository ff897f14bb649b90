#include "tools/solver/AngleSweep.h"

#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <unistd.h>
#include <mutex>
#include <nlohmann/json.hpp>
#include <thread>

namespace kelvadi::solver {
namespace {

// One shot through the game's shot driver. The level file is passed as is;
// the store is a throwaway file so nothing of a player's is touched.
bool RunShot(const std::string& file, int level, float angle, const std::string& store, ShotOutcome& out,
             std::string& error) {
    const std::string command = fmt::format("'{}' --headless --no-log --json --level-file '{}' --play {} --shot {} --store '{}' 2>&1",
                                            KELVADI_BINARY, file, level, angle, store);
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) {
        error = "cannot start the game";
        return false;
    }
    std::string output;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
    const int status = pclose(pipe);
    const size_t start = output.rfind('{');
    if (status != 0 || start == std::string::npos) {
        error = output.empty() ? "the game failed" : output;
        return false;
    }
    const auto j = nlohmann::json::parse(output.substr(start), nullptr, false);
    if (j.is_discarded()) {
        error = "unreadable report: " + output;
        return false;
    }
    out.angle = angle;
    out.win = j.value("verdict", "") == "win";
    out.stars = j.value("stars", 0);
    return true;
}

}  // namespace

void FindRanges(SweepResult& result, float step) {
    result.ranges.clear();
    for (size_t i = 0; i < result.shots.size();) {
        if (!result.shots[i].win) {
            ++i;
            continue;
        }
        WinningRange r{result.shots[i].angle, result.shots[i].angle, result.shots[i].stars};
        size_t k = i + 1;
        while (k < result.shots.size() && result.shots[k].win && result.shots[k].stars == r.stars &&
               std::fabs(result.shots[k].angle - result.shots[k - 1].angle - step) < step * 0.01f) {
            r.to = result.shots[k].angle;
            ++k;
        }
        result.ranges.push_back(r);
        i = k;
    }
    result.solved = !result.ranges.empty();
    if (!result.solved) return;
    const auto best = std::max_element(result.ranges.begin(), result.ranges.end(),
                                       [](const WinningRange& a, const WinningRange& b) {
                                           return a.stars != b.stars ? a.stars < b.stars : a.Width() < b.Width();
                                       });
    result.hintAngle = best->Centre();
}

SweepResult Sweep(const std::string& levelFile, int level, const SweepOptions& options) {
    SweepResult result;
    result.file = levelFile;
    result.level = level;
    std::vector<float> angles;
    for (int i = 0;; ++i) {
        const float a = options.from + options.step * static_cast<float>(i);
        if (a > options.to + 1e-4f) break;
        angles.push_back(std::round(a * 1000.0f) / 1000.0f);
    }
    result.shots.resize(angles.size());
    const int jobs = options.jobs > 0 ? options.jobs : std::max(1u, std::thread::hardware_concurrency());
    std::atomic<size_t> next{0};
    std::mutex errorLock;
    std::vector<std::thread> workers;
    for (int w = 0; w < jobs; ++w) {
        workers.emplace_back([&, w] {
            const std::string store =
                (std::filesystem::temp_directory_path() / fmt::format("kelvadi-solve-{}-{}.db", ::getpid(), w)).string();
            for (size_t i; (i = next++) < angles.size();) {
                std::string error;
                if (!RunShot(levelFile, level, angles[i], store, result.shots[i], error)) {
                    std::lock_guard<std::mutex> lock(errorLock);
                    if (result.error.empty()) result.error = error;
                    next = angles.size();  // a level that cannot be played fails at once
                }
            }
        });
    }
    for (auto& t : workers) t.join();
    for (int w = 0; w < jobs; ++w) {
        std::error_code ec;
        const auto store = std::filesystem::temp_directory_path() / fmt::format("kelvadi-solve-{}-{}.db", ::getpid(), w);
        for (const char* suffix : {"", "-wal", "-shm", ".bak"}) std::filesystem::remove(store.string() + suffix, ec);
    }
    if (result.error.empty()) FindRanges(result, options.step);
    return result;
}

}  // namespace kelvadi::solver
