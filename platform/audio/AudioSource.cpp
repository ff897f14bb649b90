/*
 * Turns a component's fields and play calls into backend calls made under one source id. Each play
 * first passes PrepareToPlay, which checks the component, takes an id if there is none and pushes
 * volume and mute. The pushed values are remembered, so Update only calls the backend after a
 * field has changed.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/Audio.h"

namespace engine {

AudioBackend* AudioSource::PrepareToPlay() {
    if (!isActiveAndEnabled()) return nullptr;
    AudioBackend* backend = Audio::backend();
    if (!backend) return nullptr;
    // The id is kept through disabling, so a source enabled again plays under the same number.
    if (m_voice.id == 0) m_voice.id = Audio::NewSourceId();
    PushSettings(*backend);
    return backend;
}

void AudioSource::PushSettings(AudioBackend& backend) {
    backend.SetVolume(m_voice.id, volume);
    backend.SetMute(m_voice.id, mute);
    m_voice.pushedVolume = volume;
    m_voice.pushedMute = mute;
    m_voice.known = true;
}

void AudioSource::Play() {
    AudioBackend* backend = PrepareToPlay();
    if (!backend) return;
    // Stopping comes before the lookup, so an unknown clip name still leaves the source silent.
    backend->Stop(m_voice.id);
    auto found = Audio::FindClip(clip);
    if (!found) return;
    if (loop) {
        backend->PlayLooped(m_voice.id, found);
    } else {
        backend->PlayOneShot(m_voice.id, found);
    }
}

void AudioSource::PlayOneShot(std::string_view clipName) {
    AudioBackend* backend = PrepareToPlay();
    if (!backend) return;
    if (auto found = Audio::FindClip(clipName)) backend->PlayOneShot(m_voice.id, found);
}

void AudioSource::Stop() {
    if (AudioBackend* backend = Audio::backend(); backend && m_voice.id != 0)
        backend->Stop(m_voice.id);
}

bool AudioSource::isPlaying() const {
    AudioBackend* backend = Audio::backend();
    return backend && m_voice.id != 0 && backend->IsPlaying(m_voice.id);
}

void AudioSource::SetMute(bool value) {
    mute = value;
    if (AudioBackend* backend = Audio::backend(); backend && m_voice.id != 0)
        PushSettings(*backend);
}

void AudioSource::SetVolume(float value) {
    volume = value;
    if (AudioBackend* backend = Audio::backend(); backend && m_voice.id != 0)
        PushSettings(*backend);
}

void AudioSource::Update() {
    // With 1 pushed and volume set to 0.5, the next Update pushes 0.5 and later ones return here.
    // After Release nothing is pushed, which keeps the backend from storing settings for an idle
    // source.
    if (!m_voice.known || (volume == m_voice.pushedVolume && mute == m_voice.pushedMute)) return;
    if (AudioBackend* backend = Audio::backend()) PushSettings(*backend);
}

void AudioSource::OnEnable() {
    if (playOnAwake && !clip.empty()) Play();
}

void AudioSource::Release() {
    // Disabling and then destroying a source releases it once: the second call returns here.
    if (!m_voice.known) return;
    m_voice.known = false;  // the backend forgets them; the next play pushes them again
    if (AudioBackend* backend = Audio::backend()) backend->ReleaseSource(m_voice.id);
}

void AudioSource::OnDisable() {
    Release();
}

void AudioSource::OnDestroy() {
    Release();
}

}  // namespace engine
