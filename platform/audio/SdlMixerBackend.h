#pragma once
// Sound through SDL2_mixer. Each clip is converted once, on its first play,
// from the clips' mono float to whatever format the device opened with, and
// handed to the mixer as a chunk over a buffer this backend owns. Every
// voice takes a mixer channel of its own, so one-shots overlap; the channel
// count grows when they are all busy.
//
// A machine without a sound device is not an error: Open returns false,
// says so once in the log, and every call stays a no-op. CreateOrNull is
// what the game uses: the mixer when a device opens, else the null backend.
#include <memory>
#include <string>
#include <string_view>

#include "platform/audio/AudioBackend.h"

namespace engine {

class SdlMixerBackend final : public AudioBackend {
  public:
    static constexpr int kFrequency = 44100;
    static constexpr int kInitialChannels = 32;
    static constexpr int kMaxChannels = 256;

    SdlMixerBackend();
    ~SdlMixerBackend() override;  // closes the device
    SdlMixerBackend(const SdlMixerBackend&) = delete;
    SdlMixerBackend& operator=(const SdlMixerBackend&) = delete;

    // Starts SDL's audio (the driver SDL_AUDIODRIVER names, else SDL's
    // choice) and opens the default device at 44100 Hz, 16-bit stereo when
    // the device allows. True when open (also when it was already).
    bool Open();
    // Stops every voice, frees the chunks and closes the device.
    void Close();
    bool isOpen() const;

    // The format the device opened with; zeros while closed. Samples are
    // always signed 16-bit in native byte order (SDL converts for hardware
    // that wants another); rate and channel count are the device's.
    int deviceFrequency() const;
    int deviceChannels() const;
    std::string driverName() const;  // SDL's audio driver, e.g. "pulseaudio"
    int mixerChannels() const;       // voices that can sound at once, for now

    // The mixer when it opens, else a NullAudioBackend.
    static std::unique_ptr<AudioBackend> CreateOrNull();

    void PlayOneShot(AudioSourceId source, const std::shared_ptr<const AudioClip>& clip) override;
    void PlayLooped(AudioSourceId source, const std::shared_ptr<const AudioClip>& clip) override;
    void Stop(AudioSourceId source) override;
    void ReleaseSource(AudioSourceId source) override;
    void SetVolume(AudioSourceId source, float volume) override;
    void SetMute(AudioSourceId source, bool mute) override;
    bool IsPlaying(AudioSourceId source) const override;
    void SetPaused(bool paused) override;
    std::string_view Name() const override { return "sdl-mixer"; }

  private:
    struct State;
    void Start(AudioSourceId source, const std::shared_ptr<const AudioClip>& clip, bool loop);
    std::unique_ptr<State> m_state;
};

}  // namespace engine
