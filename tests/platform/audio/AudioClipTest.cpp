/*
 * Checks that a clip built from a maker function runs it once, and only when its samples or length
 * are needed, even if several threads ask at the same moment.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "platform/audio/AudioClip.h"

using namespace engine;

namespace {

TEST(AudioClipTest, DeferredSamplesAreMadeOnceWhenTheSoundOrItsLengthIsFirstAskedFor) {
    std::atomic<int> made = 0;
    const AudioClip clip("music", [&made] {
        ++made;
        return std::vector<float>(AudioClip::kSampleRate / 2, 0.25f);
    });
    // A backend that plays by name (the silent one, a loop) makes nothing.
    EXPECT_EQ(clip.name(), "music");
    EXPECT_EQ(made, 0);

    std::vector<std::thread> readers;
    std::vector<double> durations(6);
    // Each thread writes its own element of a vector sized beforehand, so the durations need no
    // lock.
    for (size_t i = 0; i < durations.size(); ++i)
        readers.emplace_back([&, i] { durations[i] = clip.duration(); });
    for (std::thread& t : readers) t.join();
    for (double d : durations) EXPECT_DOUBLE_EQ(d, 0.5);
    EXPECT_EQ(clip.sampleCount(), static_cast<size_t>(AudioClip::kSampleRate / 2));
    EXPECT_FLOAT_EQ(clip.Peak(), 0.25f);
    EXPECT_EQ(made, 1);
}

}  // namespace
