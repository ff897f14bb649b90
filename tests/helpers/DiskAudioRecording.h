#pragma once
// Records what the real mixer sends to the sound device: SDL's "disk" audio
// driver writes the mixed output to a file instead of a sound card. Opens an
// SdlMixerBackend on it, runs `play`, lets the voices of the sources listed
// in `waitFor` finish (or `seconds` of output pass when there are none),
// closes the device and reads the file back as float samples (the mixer's
// output format). With a short disk delay the driver mixes faster than real
// time.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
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

#include "platform/audio/SdlMixerBackend.h"

namespace testing_helpers {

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

struct MixRecording {
    std::vector<float> samples;  // interleaved, full scale at +-1
    int channels = 0;
    int frequency = 0;

    // The first channel of each frame.
    std::vector<float> Left() const {
        std::vector<float> left;
        for (size_t i = 0; i < samples.size(); i += static_cast<size_t>(channels))
            left.push_back(samples[i]);
        return left;
    }
    float Peak() const {
        float peak = 0;
        for (float v : samples) peak = std::max(peak, std::abs(v));
        return peak;
    }
    // Samples at full scale or beyond: what a sound card plays as a clipped
    // square top.
    int AtFullScale() const {
        int n = 0;
        for (float v : samples) n += std::abs(v) >= 1.0f ? 1 : 0;
        return n;
    }
};

inline MixRecording RecordMix(const std::function<void(engine::SdlMixerBackend&)>& play,
                              std::vector<engine::AudioSourceId> waitFor = {1},
                              double seconds = 0) {
    const auto file = std::filesystem::temp_directory_path() /
                      ("kelvadi_mix_" + std::to_string(getpid()) + ".raw");
    std::filesystem::remove(file);
    ScopedEnv env;
    env.Set("SDL_AUDIODRIVER", "disk");
    env.Set("SDL_DISKAUDIOFILE", file.string());
    env.Set("SDL_DISKAUDIODELAY", "1");
    MixRecording mix;
    {
        engine::SdlMixerBackend mixer;
        if (!mixer.Open()) {
            ADD_FAILURE() << "the disk audio driver did not open";
            return mix;
        }
        EXPECT_EQ(mixer.driverName(), "disk") << "another part of the process holds SDL audio";
        mix.channels = mixer.deviceChannels();
        mix.frequency = mixer.deviceFrequency();
        play(mixer);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        auto playing = [&] {
            for (auto source : waitFor)
                if (mixer.IsPlaying(source)) return true;
            return false;
        };
        while (playing() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        EXPECT_FALSE(playing()) << "the voices never finished";
        // The file grows as the driver mixes: wait for `seconds` of output.
        const auto wanted = static_cast<std::uintmax_t>(seconds * mix.frequency * mix.channels *
                                                        static_cast<double>(sizeof(float)));
        while (std::filesystem::file_size(file) < wanted &&
               std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        // A few more buffers so that the voices' tails are written out.
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
    }
    std::ifstream in(file, std::ios::binary);
    in.seekg(0, std::ios::end);
    const auto bytes = static_cast<size_t>(in.tellg());
    in.seekg(0);
    mix.samples.resize(bytes / sizeof(float));
    in.read(reinterpret_cast<char*>(mix.samples.data()), static_cast<std::streamsize>(bytes));
    std::filesystem::remove(file);
    return mix;
}

}  // namespace testing_helpers
