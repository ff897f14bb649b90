#pragma once
// Sound that goes nowhere and remembers nothing: the recording test backend
// would count its own bookkeeping as the game's allocations and time.
#include <memory>
#include <string_view>

#include "platform/audio/AudioBackend.h"

class SilentAudio final : public engine::AudioBackend {
  public:
    void PlayOneShot(engine::AudioSourceId,
                     const std::shared_ptr<const engine::AudioClip>&) override {}
    void PlayLooped(engine::AudioSourceId,
                    const std::shared_ptr<const engine::AudioClip>&) override {}
    void Stop(engine::AudioSourceId) override {}
    void ReleaseSource(engine::AudioSourceId) override {}
    void SetVolume(engine::AudioSourceId, float) override {}
    void SetMute(engine::AudioSourceId, bool) override {}
    bool IsPlaying(engine::AudioSourceId) const override { return false; }
    void SetPaused(bool) override {}
    std::string_view Name() const override { return "silent"; }
};
