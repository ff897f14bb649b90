#include "platform/audio/PeakLimiter.h"

#include <algorithm>
#include <cmath>

namespace engine {

PeakLimiter::PeakLimiter(const Settings& settings) : m_settings(settings) {
    m_settings.ceiling = std::clamp(m_settings.ceiling, 0.01f, 1.0f);
    m_settings.kneeStart = std::clamp(m_settings.kneeStart, 0.0f, m_settings.ceiling * 0.99f);
    const double frames =
        std::max(1.0, static_cast<double>(m_settings.releaseSeconds) * m_settings.sampleRate);
    m_releaseStep = static_cast<float>(1.0 - std::exp(-1.0 / frames));
}

float PeakLimiter::Curve(float x) const {
    const float knee = m_settings.kneeStart;
    if (x <= knee) return x;
    const float room = m_settings.ceiling - knee;
    return knee + room * std::tanh((x - knee) / room);
}

void PeakLimiter::Process(float* samples, int frames, int channels) {
    if (channels <= 0) return;
    const float inputGain = m_settings.inputGain;
    for (int f = 0; f < frames; ++f) {
        float* frame = samples + static_cast<size_t>(f) * static_cast<size_t>(channels);
        float peak = 0;
        bool finite = true;
        for (int c = 0; c < channels; ++c) {
            frame[c] *= inputGain;
            finite = finite && std::isfinite(frame[c]);
            peak = std::max(peak, std::abs(frame[c]));
        }
        // The mixer's sums are finite; anything else is silenced rather
        // than sent to the speakers.
        if (!finite) {
            for (int c = 0; c < channels; ++c) frame[c] = 0;
            continue;
        }
        const float target = peak > m_settings.kneeStart ? Curve(peak) / peak : 1.0f;
        // Down at once, back up gradually: the gain never exceeds what this
        // frame's peak allows, so the output stays under the ceiling.
        m_gain = target < m_gain ? target : m_gain + (target - m_gain) * m_releaseStep;
        // The clamp only catches float rounding in gain * sample.
        const float ceiling = m_settings.ceiling;
        for (int c = 0; c < channels; ++c)
            frame[c] = std::clamp(frame[c] * m_gain, -ceiling, ceiling);
    }
}

}  // namespace engine
