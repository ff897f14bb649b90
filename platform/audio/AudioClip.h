#pragma once
// A named sound: mono PCM at 44100 Hz, one float per sample in [-1, 1].
// Mono float keeps synthesis and analysis simple; a backend converts to the
// device's format once, when it first plays the clip.
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
  public:
    static constexpr int kSampleRate = 44100;

    AudioClip(std::string name, std::vector<float> samples);

    const std::string& name() const { return m_name; }
    const std::vector<float>& samples() const { return m_samples; }
    size_t sampleCount() const { return m_samples.size(); }
    // Seconds of sound at kSampleRate.
    double duration() const { return static_cast<double>(m_samples.size()) / kSampleRate; }
    // Largest absolute sample value.
    float Peak() const;

  private:
    std::string m_name;
    std::vector<float> m_samples;
};

}  // namespace engine
