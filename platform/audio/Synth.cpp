/*
 * Takes a sound from a per-sample function to a named clip: Render samples it, Finish shapes its
 * end and level, while AddWrapped mixes ready voices into a loop.
 */
#include "platform/audio/Synth.h"

namespace engine::synth {

double MidiToHz(double midi) {
    return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0);
}

size_t Samples(double seconds) {
    return static_cast<size_t>(std::lround(seconds * kSr));
}

void FadeOut(std::vector<float>& s, double seconds) {
    const size_t n = std::min(s.size(), Samples(seconds));
    // i counts back from the last sample, so the buffer ends on exactly 0: with n = 4 the last
    // four gains are 0.75, 0.5, 0.25 and 0.
    for (size_t i = 0; i < n; ++i)
        s[s.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(n);
}

void Normalize(std::vector<float>& s, float peak) {
    float current = 0;
    for (float v : s) current = std::max(current, std::fabs(v));
    if (current <= 0) return;
    const float gain = peak / current;
    for (float& v : s) v *= gain;
}

std::vector<float> Render(double seconds, const std::function<double(double t)>& voice) {
    std::vector<float> s(Samples(seconds));
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = static_cast<float>(voice(static_cast<double>(i) / kSr));
    return s;
}

std::shared_ptr<AudioClip> Finish(std::string name, std::vector<float> s, float peak, double fade) {
    // Fading comes first because the loudest sample may lie in the tail; scaled before the fade,
    // the clip would end up below `peak`.
    FadeOut(s, fade);
    Normalize(s, peak);
    return std::make_shared<AudioClip>(std::move(name), std::move(s));
}

void AddWrapped(std::vector<float>& loop, size_t start, const std::vector<float>& voice) {
    const size_t n = loop.size();
    size_t at = start % n;
    for (float v : voice) {
        loop[at] += v;
        if (++at == n) at = 0;
    }
}

}  // namespace engine::synth
