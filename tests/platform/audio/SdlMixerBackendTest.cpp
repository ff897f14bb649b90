/*
 * Plays synthetic sines through SdlMixerBackend and inspects either the mixed samples or the
 * backend's state. Where the sound itself matters, RecordMix runs a callback on a mixer and
 * returns the mix, from which length, pitch and peak are measured. Where only voices matter, SDL's
 * dummy driver is enough. The driver is chosen by an environment variable, so it has to be set
 * before Open.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "helpers/DiskAudioRecording.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/audio/PeakLimiter.h"
#include "platform/audio/SdlMixerBackend.h"

using namespace engine;
using testing_helpers::MixRecording;
using testing_helpers::RecordMix;
using testing_helpers::ScopedEnv;

namespace {

std::shared_ptr<AudioClip> Sine(double hz, double seconds, float amplitude) {
    // The phase is a full turn times hz times i over the sample rate, computed in double so that
    // late samples of a long clip keep their pitch.
    std::vector<float> s(static_cast<size_t>(seconds * AudioClip::kSampleRate));
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = amplitude *
               static_cast<float>(std::sin(6.283185307179586 * hz * static_cast<double>(i) /
                                           AudioClip::kSampleRate));
    return std::make_shared<AudioClip>("sine", std::move(s));
}

}  // namespace

TEST(SdlMixerTest, PlayedClipReachesTheMixedOutputAndAMutedSourceIsSilent) {
    const auto clip = Sine(440, 0.2, 0.5f);

    const MixRecording heard =
        RecordMix([&](SdlMixerBackend& mixer) { mixer.PlayOneShot(1, clip); });
    ASSERT_EQ(heard.frequency, 44100);
    ASSERT_GE(heard.channels, 1);
    // First channel of each frame only; the clip is mono, copied to all.
    const std::vector<float> left = heard.Left();
    // These start crossed over, so a recording with no sound leaves first at the size and last at
    // 0, and the ASSERT_LT below fails.
    size_t first = left.size(), last = 0;
    float peak = 0;
    for (size_t i = 0; i < left.size(); ++i) {
        // Skips the silence around the clip. Zeros inside the sine do no harm, since only the
        // outermost non-zero samples set first and last.
        if (left[i] == 0) continue;
        first = std::min(first, i);
        last = i;
        peak = std::max(peak, std::abs(left[i]));
    }
    ASSERT_LT(first, last) << "no sound in " << left.size() << " mixed frames";
    EXPECT_NEAR(peak, 0.5f, 0.001f) << "full volume, untouched by the limiter";
    const double seconds = static_cast<double>(last - first + 1) / heard.frequency;
    EXPECT_NEAR(seconds, 0.2, 0.01) << "the whole clip, once";
    // The pitch survives the trip: count rising zero crossings.
    int crossings = 0;
    // Starts at first + 1 because each step looks one sample back. A 440 Hz tone of 0.2 s gives
    // about 88 rising crossings, and the 3% tolerance allows for two or three more or fewer.
    for (size_t i = first + 1; i <= last; ++i)
        crossings += (left[i - 1] < 0 && left[i] >= 0) ? 1 : 0;
    EXPECT_NEAR(crossings / seconds, 440, 440 * 0.03);

    const MixRecording muted = RecordMix([&](SdlMixerBackend& mixer) {
        // Muted before any voice exists, so the setting has to be kept for the source and applied
        // from the clip's very first sample.
        mixer.SetMute(1, true);
        mixer.PlayOneShot(1, clip);
        EXPECT_TRUE(mixer.IsPlaying(1)) << "muted, yet playing";
    });
    ASSERT_FALSE(muted.samples.empty()) << "the driver wrote nothing at all";
    for (float v : muted.samples) ASSERT_EQ(v, 0.0f);
}

TEST(SdlMixerTest, VoicesOfASourceOverlapAndStopTogether) {
    ScopedEnv env;
    env.Set("SDL_AUDIODRIVER", "dummy");
    SdlMixerBackend mixer;
    ASSERT_TRUE(mixer.Open());
    const auto clip = Sine(440, 5.0, 0.1f);
    // The clips last five seconds, so all of these voices are still sounding together and need
    // more channels than the mixer starts with.
    for (int i = 0; i < SdlMixerBackend::kInitialChannels + 4; ++i) mixer.PlayOneShot(1, clip);
    mixer.PlayLooped(2, clip);
    EXPECT_GT(mixer.mixerChannels(), SdlMixerBackend::kInitialChannels)
        << "grows instead of dropping";
    EXPECT_TRUE(mixer.IsPlaying(1));
    mixer.Stop(1);
    EXPECT_FALSE(mixer.IsPlaying(1));
    EXPECT_TRUE(mixer.IsPlaying(2));
    mixer.ReleaseSource(2);
    EXPECT_FALSE(mixer.IsPlaying(2)) << "a released source's loop ends";
}

TEST(SdlMixerTest, NoSoundDeviceMeansSilenceAndOneLogLine) {
    ScopedEnv env;
    env.Set("SDL_AUDIODRIVER", "nonexistent");
    auto countLines = [](const std::string& log) {
        int n = 0;
        for (auto at = log.find("no sound device"); at != std::string::npos;
             at = log.find("no sound device", at + 1))
            ++n;
        return n;
    };

    ::testing::internal::CaptureStderr();
    SdlMixerBackend mixer;
    EXPECT_FALSE(mixer.Open());
    // A repeated attempt must fail again without adding a second log line.
    EXPECT_FALSE(mixer.Open());
    mixer.PlayOneShot(1, Sine(440, 0.1, 0.5f));  // still safe to call
    EXPECT_FALSE(mixer.IsPlaying(1));
    std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(countLines(log), 1) << log;

    ::testing::internal::CaptureStderr();
    auto fallback = SdlMixerBackend::CreateOrNull();
    log = ::testing::internal::GetCapturedStderr();
    // The first mixer has already logged its failure, yet one line is expected here too: the limit
    // is one per backend, not one per process.
    EXPECT_EQ(countLines(log), 1) << log;
    ASSERT_NE(fallback, nullptr);
    EXPECT_EQ(fallback->Name(), "null");
    fallback->PlayOneShot(1, Sine(440, 0.1, 0.5f));
    EXPECT_TRUE(fallback->IsPlaying(1));
    // The fallback keeps time without a device, so 0.2 s is enough to end the 0.1 s clip.
    fallback->Update(0.2);
    EXPECT_FALSE(fallback->IsPlaying(1));
}

TEST(SdlMixerTest, ManyLoudVoicesAtOnceStayUnderFullScale) {
    // Six effects at -3 dBFS would sum to more than four times full scale.
    std::vector<std::shared_ptr<AudioClip>> clips;
    for (double hz : {220.0, 330.0, 440.0, 550.0, 660.0, 880.0})
        clips.push_back(Sine(hz, 0.3, 0.708f));
    const MixRecording mix = RecordMix([&](SdlMixerBackend& mixer) {
        for (const auto& clip : clips) mixer.PlayOneShot(1, clip);
    });
    ASSERT_FALSE(mix.samples.empty());
    EXPECT_EQ(mix.AtFullScale(), 0);
    EXPECT_LE(mix.Peak(), PeakLimiter::Settings{}.ceiling);
    EXPECT_GT(mix.Peak(), 0.9f) << "limited, not turned down";
}
