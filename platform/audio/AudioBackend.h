#pragma once
// Where sound goes. A source is a number the caller picks (AudioSource takes
// one from Audio::NewSourceId); every voice started on it belongs to it, so
// that Stop, volume and mute act on all of them. Voices of one source
// overlap: a one-shot never cuts another.
//
// Main thread only. No call fails loudly: a voice that cannot be started
// (every mixer channel busy, no device) is dropped.
#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/audio/AudioClip.h"

namespace engine {

using AudioSourceId = uint32_t;  // 0 is no source

class AudioBackend {
  public:
    virtual ~AudioBackend() = default;

    // Plays the clip once on the source, alongside whatever it already plays.
    virtual void PlayOneShot(AudioSourceId source,
                             const std::shared_ptr<const AudioClip>& clip) = 0;
    // Plays the clip on the source over and over, until stopped.
    virtual void PlayLooped(AudioSourceId source, const std::shared_ptr<const AudioClip>& clip) = 0;
    // Ends every voice of the source at once.
    virtual void Stop(AudioSourceId source) = 0;
    // Ends the source's looping voices and forgets its settings; its one-shots
    // ring out (a breaking block's sound outlives the block).
    virtual void ReleaseSource(AudioSourceId source) = 0;

    // Volume in [0, 1] (clamped), applied to the source's playing voices and
    // to those started later. Mute silences without stopping: a muted
    // source still counts as playing.
    virtual void SetVolume(AudioSourceId source, float volume) = 0;
    virtual void SetMute(AudioSourceId source, bool mute) = 0;
    virtual bool IsPlaying(AudioSourceId source) const = 0;

    // Holds every voice where it is (the app went to the background).
    virtual void SetPaused(bool paused) = 0;
    // Once a frame with the frame's unscaled time; the recording backend
    // runs its clock on it.
    virtual void Update(double unscaledDeltaSeconds) {}

    // For logs: "sdl-mixer", "null".
    virtual std::string_view Name() const = 0;
};

}  // namespace engine
