// One analytics report through the desktop's file adapter, as the frame
// that makes it pays for it: the JSON line built and appended, flushed, and
// the file rotated when it is full (at the real 1 MB, so rotations are in
// the mean). Target: far under a millisecond, so a report never shows in a
// frame's time.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/analytics/AnalyticsService.h"
#include "services/FileAnalytics.h"

namespace {

void BM_AnalyticsFileReport(benchmark::State& state) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                         ("kelvadi-analytics-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    {
        kelvadi::FileAnalytics service({.file = folder / "analytics.jsonl"});
        if (service.CheckDependencies() != engine::AnalyticsService::kAvailable) {
            state.SkipWithError("the analytics file cannot be written");
            return;
        }
        service.SetCollectionEnabled(true);
        service.SetCurrentScreen("SCENE_PLAY", "main");
        const std::vector<engine::AnalyticsParameter> parameters = {{"HINT", 0LL}};
        for (auto _ : state) service.LogEvent("CONVETER_HINTSKIP", parameters);
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_AnalyticsFileReport);

}  // namespace
