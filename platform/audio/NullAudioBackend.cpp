/*
 * Simulates playback with a list of voices and a clock, and logs each start, stop and release as
 * an event. Voices answer what sounds now, while events keep the history after the voices are
 * gone. Volume and mute are stored per source and do not affect whether a voice counts as playing.
 */
#include "platform/audio/NullAudioBackend.h"

#include <algorithm>

namespace engine {

void NullAudioBackend::Start(AudioSourceId source, const std::shared_ptr<const AudioClip>& clip,
                             bool loop) {
    if (!clip) return;
    m_events.push_back({source, loop ? Action::Loop : Action::OneShot, clip->name(), m_now});
    m_voices.push_back({source, clip, loop, m_now});
}

void NullAudioBackend::PlayOneShot(AudioSourceId source,
                                   const std::shared_ptr<const AudioClip>& clip) {
    Start(source, clip, false);
}

void NullAudioBackend::PlayLooped(AudioSourceId source,
                                  const std::shared_ptr<const AudioClip>& clip) {
    Start(source, clip, true);
}

void NullAudioBackend::Stop(AudioSourceId source) {
    // Logged even when the source has no voices, so the events show the calls made, not their
    // effect.
    m_events.push_back({source, Action::Stop, {}, m_now});
    std::erase_if(m_voices, [&](const Voice& v) { return v.source == source; });
}

void NullAudioBackend::ReleaseSource(AudioSourceId source) {
    m_events.push_back({source, Action::Release, {}, m_now});
    // One-shots stay listed until the clock passes their end, which lets them ring out.
    std::erase_if(m_voices, [&](const Voice& v) { return v.source == source && v.loop; });
    m_settings.erase(source);
}

void NullAudioBackend::SetVolume(AudioSourceId source, float volume) {
    m_settings[source].volume = std::clamp(volume, 0.0f, 1.0f);
}

void NullAudioBackend::SetMute(AudioSourceId source, bool mute) {
    m_settings[source].mute = mute;
}

bool NullAudioBackend::Sounding(const Voice& v) const {
    // A 0.5 s one-shot started at 2.0 sounds while the clock is below 2.5; at 2.5 it has ended. A
    // loop ends only by being removed.
    return v.loop || m_now < v.startTime + v.clip->duration();
}

bool NullAudioBackend::IsPlaying(AudioSourceId source) const {
    return std::any_of(m_voices.begin(), m_voices.end(),
                       [&](const Voice& v) { return v.source == source && Sounding(v); });
}

void NullAudioBackend::Advance(double seconds) {
    // Zero or negative time is ignored, so the clock never runs backwards.
    if (m_paused || seconds <= 0) return;
    m_now += seconds;
    std::erase_if(m_voices, [&](const Voice& v) { return !Sounding(v); });
}

int NullAudioBackend::PlayCount(std::string_view clip) const {
    // Counts from the event log, so ClearEvents sets the count back to zero while voices play on.
    return static_cast<int>(std::count_if(m_events.begin(), m_events.end(), [&](const Event& e) {
        return (e.action == Action::OneShot || e.action == Action::Loop) && e.clip == clip;
    }));
}

std::vector<NullAudioBackend::Voice> NullAudioBackend::Voices(AudioSourceId source) const {
    std::vector<Voice> out;
    for (const Voice& v : m_voices)
        if ((source == 0 || v.source == source) && Sounding(v)) out.push_back(v);
    return out;
}

float NullAudioBackend::Volume(AudioSourceId source) const {
    auto it = m_settings.find(source);
    return it == m_settings.end() ? 1.0f : it->second.volume;
}

bool NullAudioBackend::IsMuted(AudioSourceId source) const {
    auto it = m_settings.find(source);
    return it != m_settings.end() && it->second.mute;
}

bool NullAudioBackend::IsAudible(AudioSourceId source) const {
    // Volume is stored clamped to [0, 1], so only exactly 0 fails the last test.
    return IsPlaying(source) && !IsMuted(source) && Volume(source) > 0;
}

}  // namespace engine
