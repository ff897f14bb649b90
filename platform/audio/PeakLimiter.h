#pragma once
// The master limiter at the end of the mix: whatever sounds at once, the
// output stays under full scale, so a sound card never plays a clipped
// square top.
//
// Each frame (one sample per channel) is first multiplied by inputGain (the
// mixer sums its voices with headroom and gives it back here). Peaks up to
// kneeStart pass untouched; above it a soft knee bends them towards the
// ceiling, which they never pass: level x becomes
//     kneeStart + (ceiling - kneeStart) * tanh((x - kneeStart) / (ceiling - kneeStart)).
// The gain that takes is applied at once (no overshoot on a sudden hit) and
// returns to 1 over the release time, so a loud moment does not leave the
// rest of the mix pumping. All channels of a frame get the same gain, which
// keeps the stereo image.
//
// Realtime-safe: Process allocates nothing and takes no lock (the mixer
// thread calls it).
namespace engine {

class PeakLimiter {
  public:
    struct Settings {
        float inputGain = 1;
        float kneeStart = 0.75f;  // a single effect clip (-3 dBFS) passes as it is
        float ceiling = 0.97f;
        float releaseSeconds = 0.08f;
        int sampleRate = 44100;
    };

    PeakLimiter() : PeakLimiter(Settings{}) {}
    explicit PeakLimiter(const Settings& settings);

    // Limits `frames` interleaved frames of `channels` samples in place.
    void Process(float* samples, int frames, int channels);
    // The level a steady peak of x comes out at.
    float Curve(float x) const;
    // The gain applied to the last frame; 1 when nothing is being limited.
    float gain() const { return m_gain; }
    const Settings& settings() const { return m_settings; }

  private:
    Settings m_settings;
    float m_releaseStep;  // share of the way back to the target gain, per frame
    float m_gain = 1;
};

}  // namespace engine
