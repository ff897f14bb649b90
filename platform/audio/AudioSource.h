#pragma once
// A sound emitter on an object. It plays clips by name through the Audio
// service; with no backend installed every call does nothing.
//
// playOnAwake plays `clip` each time the source becomes active and enabled
// (set the fields before the object is activated, or call Play). Only an
// active and enabled source starts sounds. Deactivating or destroying the
// source ends its looping voices; its one-shots ring out, so a sound played
// by something that is being removed is still heard.
#include <string>
#include <string_view>

#include "platform/audio/AudioBackend.h"
#include "platform/core/Component.h"
#include "platform/core/RuntimeState.h"

namespace engine {

class AudioSource final : public Component {
    KV_COMPONENT(AudioSource)

  public:
    std::string clip;  // a clip name of the Audio service, e.g. "music"
    bool loop = false;
    bool mute = false;
    float volume = 1;  // [0, 1]
    bool playOnAwake = true;

    template <typename V>
    void Reflect(V& v) {
        v("clip", clip);
        v("loop", loop);
        v("mute", mute);
        v("volume", volume);
        v("playOnAwake", playOnAwake);
    }

    // Stops what this source plays, then plays `clip` (looped when `loop`).
    void Play();
    // Plays the named clip once, over whatever this source already plays.
    void PlayOneShot(std::string_view clipName);
    // Ends every voice of this source, one-shots included.
    void Stop();
    bool isPlaying() const;
    // Mute keeps the voices running silently; `mute` and `volume` may also
    // be set directly, they reach the voices by the next Update.
    void SetMute(bool value);
    void SetVolume(float value);

    // The backend's id for this source; 0 until it first plays.
    AudioSourceId sourceId() const { return m_voice.id; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

  private:
    // Playback state belongs to one live source: a copy made by Instantiate
    // starts with none and takes an id of its own.
    struct VoiceState {
        AudioSourceId id = 0;
        float pushedVolume = -1;
        bool pushedMute = false;
        bool known = false;  // the backend holds settings for this id
    };

    // The backend, ready to start a voice of this source; nullptr when
    // nothing may play now.
    AudioBackend* PrepareToPlay();
    void PushSettings(AudioBackend& backend);
    void Release();

    RuntimeState<VoiceState> m_voice;
};

}  // namespace engine
