#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio/NullAudioBackend.h"
#include "platform/audio/SdlMixerBackend.h"

using namespace engine;

namespace {

// Sets environment variables for one test and puts the old values back.
class ScopedEnv {
  public:
    void Set(const char* name, const std::string& value) {
        if (!m_saved.count(name)) {
            const char* old = std::getenv(name);
            m_saved[name] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() {
        for (const auto& [name, value] : m_saved) {
            if (value) {
                setenv(name.c_str(), value->c_str(), 1);
            } else {
                unsetenv(name.c_str());
            }
        }
    }

  private:
    std::map<std::string, std::optional<std::string>> m_saved;
};

std::shared_ptr<AudioClip> Sine(double hz, double seconds, float amplitude) {
    std::vector<float> s(static_cast<size_t>(seconds * AudioClip::kSampleRate));
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = amplitude *
               static_cast<float>(std::sin(6.283185307179586 * hz * static_cast<double>(i) /
                                           AudioClip::kSampleRate));
    return std::make_shared<AudioClip>("sine", std::move(s));
}

struct Mix {
    std::vector<int16_t> samples;  // interleaved
    int channels = 0;
    int frequency = 0;
};

// Opens the real mixer on SDL's "disk" driver, which writes the mixed
// output to a file instead of a sound card, runs `play`, lets the voices
// finish, closes the device and reads the file back. With a short disk
// delay the driver mixes faster than real time.
Mix RecordMix(const std::function<void(SdlMixerBackend&)>& play) {
    const auto file = std::filesystem::temp_directory_path() /
                      ("kelvadi_mix_" + std::to_string(getpid()) + ".raw");
    std::filesystem::remove(file);
    ScopedEnv env;
    env.Set("SDL_AUDIODRIVER", "disk");
    env.Set("SDL_DISKAUDIOFILE", file.string());
    env.Set("SDL_DISKAUDIODELAY", "1");
    Mix mix;
    {
        SdlMixerBackend mixer;
        if (!mixer.Open()) {
            ADD_FAILURE() << "the disk audio driver did not open";
            return mix;
        }
        EXPECT_EQ(mixer.driverName(), "disk") << "another part of the process holds SDL audio";
        mix.channels = mixer.deviceChannels();
        mix.frequency = mixer.deviceFrequency();
        play(mixer);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (mixer.IsPlaying(1) && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        EXPECT_FALSE(mixer.IsPlaying(1)) << "the voice never finished";
        // A few more buffers so that the voice's tail is written out.
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
    }
    std::ifstream in(file, std::ios::binary);
    in.seekg(0, std::ios::end);
    const auto bytes = static_cast<size_t>(in.tellg());
    in.seekg(0);
    mix.samples.resize(bytes / sizeof(int16_t));
    in.read(reinterpret_cast<char*>(mix.samples.data()), static_cast<std::streamsize>(bytes));
    std::filesystem::remove(file);
    return mix;
}

}  // namespace

TEST(SdlMixerTest, PlayedClipReachesTheMixedOutputAndAMutedSourceIsSilent) {
    const auto clip = Sine(440, 0.2, 0.5f);

    const Mix heard = RecordMix([&](SdlMixerBackend& mixer) { mixer.PlayOneShot(1, clip); });
    ASSERT_EQ(heard.frequency, 44100);
    ASSERT_GE(heard.channels, 1);
    // First channel of each frame only; the clip is mono, copied to all.
    std::vector<int16_t> left;
    for (size_t i = 0; i < heard.samples.size(); i += static_cast<size_t>(heard.channels))
        left.push_back(heard.samples[i]);
    size_t first = left.size(), last = 0;
    int peak = 0;
    for (size_t i = 0; i < left.size(); ++i) {
        if (left[i] == 0) continue;
        first = std::min(first, i);
        last = i;
        peak = std::max(peak, std::abs(static_cast<int>(left[i])));
    }
    ASSERT_LT(first, last) << "no sound in " << left.size() << " mixed frames";
    EXPECT_NEAR(peak, 0.5 * 32767, 0.1 * 32767) << "full volume, no gain on the way";
    const double seconds = static_cast<double>(last - first + 1) / heard.frequency;
    EXPECT_NEAR(seconds, 0.2, 0.01) << "the whole clip, once";
    // The pitch survives the trip: count rising zero crossings.
    int crossings = 0;
    for (size_t i = first + 1; i <= last; ++i)
        crossings += (left[i - 1] < 0 && left[i] >= 0) ? 1 : 0;
    EXPECT_NEAR(crossings / seconds, 440, 440 * 0.03);

    const Mix muted = RecordMix([&](SdlMixerBackend& mixer) {
        mixer.SetMute(1, true);
        mixer.PlayOneShot(1, clip);
        EXPECT_TRUE(mixer.IsPlaying(1)) << "muted, yet playing";
    });
    ASSERT_FALSE(muted.samples.empty()) << "the driver wrote nothing at all";
    for (int16_t v : muted.samples) ASSERT_EQ(v, 0);
}

TEST(SdlMixerTest, VoicesOfASourceOverlapAndStopTogether) {
    ScopedEnv env;
    env.Set("SDL_AUDIODRIVER", "dummy");
    SdlMixerBackend mixer;
    ASSERT_TRUE(mixer.Open());
    const auto clip = Sine(440, 5.0, 0.1f);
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
    EXPECT_FALSE(mixer.Open());
    mixer.PlayOneShot(1, Sine(440, 0.1, 0.5f));  // still safe to call
    EXPECT_FALSE(mixer.IsPlaying(1));
    std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(countLines(log), 1) << log;

    ::testing::internal::CaptureStderr();
    auto fallback = SdlMixerBackend::CreateOrNull();
    log = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(countLines(log), 1) << log;
    ASSERT_NE(fallback, nullptr);
    EXPECT_EQ(fallback->Name(), "null");
    fallback->PlayOneShot(1, Sine(440, 0.1, 0.5f));
    EXPECT_TRUE(fallback->IsPlaying(1));
    fallback->Update(0.2);
    EXPECT_FALSE(fallback->IsPlaying(1));
}
