#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

namespace engine {

AudioClip::AudioClip(std::string name, std::vector<float> samples)
    : m_name(std::move(name)), m_samples(std::move(samples)) {}

float AudioClip::Peak() const {
    float peak = 0;
    for (float s : m_samples) peak = std::max(peak, std::fabs(s));
    return peak;
}

}  // namespace engine
