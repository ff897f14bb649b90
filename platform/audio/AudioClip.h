#pragma once
// A named sound: mono PCM at 44100 Hz, one float per sample in [-1, 1].
// Mono float keeps synthesis and analysis simple; a backend converts to the
// device's format once, when it first plays the clip.
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
  public:
    static constexpr int kSampleRate = 44100;

    using SampleMaker = std::function<std::vector<float>()>;

    AudioClip(std::string name, std::vector<float> samples);
    // A clip whose samples are made the first time anything asks for them
    // or their length (from any thread): a looped clip that only a silent
    // backend plays, by name, is never made.
    AudioClip(std::string name, SampleMaker make);

    const std::string& name() const { return m_name; }
    const std::vector<float>& samples() const;
    size_t sampleCount() const { return samples().size(); }
    // Seconds of sound at kSampleRate.
    double duration() const { return static_cast<double>(sampleCount()) / kSampleRate; }
    // Largest absolute sample value.
    float Peak() const;

  private:
    std::string m_name;
    SampleMaker m_make;
    mutable std::once_flag m_made;
    mutable std::vector<float> m_samples;
};

}  // namespace engine
