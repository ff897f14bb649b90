#pragma once
// Sound through SDL2_mixer. Each clip is converted once, on its first play,
// from the clips' mono float to whatever format the device opened with, and
// handed to the mixer as a chunk over a buffer this backend owns. Every
// voice takes a mixer channel of its own, so one-shots overlap; the channel
// count grows when they are all busy.
//
// The voices are summed in 32-bit float with kMixHeadroom taken off every
// clip, so no sum saturates however many voices sound; a PeakLimiter on the
// summed output gives the headroom back and keeps the result under full
// scale (a target breaking over a hit note and the music used to clip).
//
// A machine without a sound device is not an error: Open returns false,
// says so once in the log, and every call stays a no-op. CreateOrNull is
// what the game uses: the mixer when a device opens, else the null backend.
#include <cstdint>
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
    // Eight clips at full scale sum to full scale before the limiter.
    static constexpr float kMixHeadroom = 1.0f / 8;

    SdlMixerBackend();
    ~SdlMixerBackend() override;  // closes the device
    SdlMixerBackend(const SdlMixerBackend&) = delete;
    SdlMixerBackend& operator=(const SdlMixerBackend&) = delete;

    // Starts SDL's audio (the driver SDL_AUDIODRIVER names, else SDL's
    // choice) and opens the default device at 44100 Hz, float stereo when
    // the device allows. True when open (also when it was already).
    bool Open();
    // Stops every voice, frees the chunks and closes the device.
    void Close();
    bool isOpen() const;

    // The format the device opened with; zeros while closed. Samples are
    // always 32-bit float in native byte order, full scale at +-1 (SDL
    // converts for hardware that wants another); rate and channel count are
    // the device's.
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
    // The mixer's post-mix hook: the limiter over the summed output.
    static void LimitMix(void* state, uint8_t* stream, int bytes);
    void Start(AudioSourceId source, const std::shared_ptr<const AudioClip>& clip, bool loop);
    std::unique_ptr<State> m_state;
};

}  // namespace engine
