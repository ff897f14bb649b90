/*
 * Stores a clip's samples, or the maker that produces them on first access; Peak and the header's
 * length methods all go through samples().
 */
#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

namespace engine {

AudioClip::AudioClip(std::string name, std::vector<float> samples)
    : m_name(std::move(name)), m_samples(std::move(samples)) {}

AudioClip::AudioClip(std::string name, SampleMaker make)
    : m_name(std::move(name)), m_make(std::move(make)) {}

const std::vector<float>& AudioClip::samples() const {
    // Concurrent first callers wait here until one has filled m_samples; later calls skip the
    // maker.
    if (m_make) std::call_once(m_made, [this] { m_samples = m_make(); });
    return m_samples;
}

float AudioClip::Peak() const {
    float peak = 0;
    for (float s : samples()) peak = std::max(peak, std::fabs(s));
    return peak;
}

}  // namespace engine
