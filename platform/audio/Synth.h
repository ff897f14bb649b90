#pragma once
// Building blocks for synthesizing sounds in code: seeded noise, a one-pole
// low-pass, phase accumulators and band-limited oscillators, envelopes, and
// the buffer steps that turn a voice into a clip (render, fade, normalize).
// Everything is deterministic: the same calls give the same samples on every
// machine. The per-sample pieces are inline, as they run once a sample.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace engine::synth {

constexpr double kSr = AudioClip::kSampleRate;
constexpr double kTwoPi = 6.283185307179586;

double MidiToHz(double midi);
// Whole samples in `seconds` at the clip rate.
size_t Samples(double seconds);

// xorshift32: the same seed gives the same sound on every machine.
class Noise {
  public:
    explicit Noise(uint32_t seed) : m_state(seed ? seed : 0x9E3779B9u) {}
    float Next() {  // uniform in [-1, 1)
        m_state ^= m_state << 13;
        m_state ^= m_state >> 17;
        m_state ^= m_state << 5;
        return static_cast<float>(m_state >> 8) / 8388608.0f - 1.0f;
    }
    float Uniform(float lo, float hi) { return lo + (Next() * 0.5f + 0.5f) * (hi - lo); }

  private:
    uint32_t m_state;
};

class LowPass {
  public:
    explicit LowPass(double cutoffHz = 1000) { SetCutoff(cutoffHz); }
    void SetCutoff(double cutoffHz) {
        m_a = 1.0 - std::exp(-kTwoPi * std::clamp(cutoffHz, 1.0, kSr * 0.45) / kSr);
    }
    double Process(double x) {
        m_z += m_a * (x - m_z);
        return m_z;
    }

  private:
    double m_a = 0;
    double m_z = 0;
};

// A phase accumulator in cycles, for swept pitches.
struct Phase {
    double value = 0;
    double Advance(double hz) {
        const double now = value;
        value += hz / kSr;
        value -= std::floor(value);
        return now;
    }
};

inline double SineAt(double phase) {
    return std::sin(kTwoPi * phase);
}

inline double TriangleAt(double phase) {
    return 1.0 - 4.0 * std::fabs(phase - 0.5);
}

// Band-limited step correction (polyBLEP) around a discontinuity at phase 0.
inline double PolyBlep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

inline double SawAt(double phase, double hz) {
    const double dt = hz / kSr;
    return 2.0 * phase - 1.0 - PolyBlep(phase, dt);
}

inline double SquareAt(double phase, double hz) {
    const double dt = hz / kSr;
    double v = phase < 0.5 ? 1.0 : -1.0;
    v += PolyBlep(phase, dt);
    double shifted = phase + 0.5;
    shifted -= std::floor(shifted);
    v -= PolyBlep(shifted, dt);
    return v;
}

// A constant-frequency sine by rotation: much cheaper than std::sin for the
// long notes of the music, and exact enough over a few seconds.
class SineOsc {
  public:
    SineOsc(double hz, double phaseCycles = 0)
        : m_c(std::cos(kTwoPi * phaseCycles)),
          m_s(std::sin(kTwoPi * phaseCycles)),
          m_dc(std::cos(kTwoPi * hz / kSr)),
          m_ds(std::sin(kTwoPi * hz / kSr)) {}
    double Next() {
        const double out = m_s;
        const double c = m_c * m_dc - m_s * m_ds;
        m_s = m_s * m_dc + m_c * m_ds;
        m_c = c;
        return out;
    }

  private:
    double m_c, m_s, m_dc, m_ds;
};

// Attack, decay to sustain, hold until `gate` seconds, then release; zero
// from gate + release on.
inline double Adsr(double t, double attack, double decay, double sustain, double release,
                   double gate) {
    auto level = [&](double x) {
        if (x < attack) return x / attack;
        if (x < attack + decay) return 1.0 - (1.0 - sustain) * (x - attack) / decay;
        return sustain;
    };
    if (t < 0) return 0;
    if (t < gate) return level(t);
    if (t >= gate + release) return 0;
    return level(gate) * (1.0 - (t - gate) / release);
}

// A struck sound: a short linear attack into an exponential decay.
inline double Strike(double t, double attack, double tau) {
    if (t < 0) return 0;
    const double a = t < attack ? t / attack : 1.0;
    return a * std::exp(-t / tau);
}

// The same shape as Strike, by recurrence: one multiply a sample instead of
// an exp, for the long notes of the music.
class StrikeEnv {
  public:
    StrikeEnv(double attack, double tau)
        : m_attackStep(1.0 / std::max(1.0, attack * kSr)), m_decay(std::exp(-1.0 / (tau * kSr))) {}
    double Next() {
        const double out = std::min(1.0, m_attack) * m_level;
        m_attack += m_attackStep;
        m_level *= m_decay;
        return out;
    }

  private:
    double m_attack = 0;
    double m_attackStep;
    double m_decay;
    double m_level = 1;
};

// Brings the last `seconds` linearly to zero, so a clip never ends on a step.
void FadeOut(std::vector<float>& s, double seconds);
// Scales the buffer so that its largest magnitude is `peak`.
void Normalize(std::vector<float>& s, float peak);
// Samples `voice` at every sample time of `seconds`.
std::vector<float> Render(double seconds, const std::function<double(double t)>& voice);
// Fades the end out, normalizes to `peak` and names the clip.
std::shared_ptr<AudioClip> Finish(std::string name, std::vector<float> s, float peak,
                                  double fade = 0.004);
// Adds `voice` into a loop buffer from `start` on, wrapping past the end: a
// note that rings over the loop point goes on at the loop's beginning, so
// the loop has no seam at all.
void AddWrapped(std::vector<float>& loop, size_t start, const std::vector<float>& voice);

}  // namespace engine::synth
