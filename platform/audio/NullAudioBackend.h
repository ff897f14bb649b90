#pragma once
// The silent backend: plays nothing, remembers everything. The game runs on
// it when there is no sound device; tests read what played, on which
// source, and how. Its clock only moves through Update / Advance, so a
// one-shot stops "playing" once that clock passes the clip's duration.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioBackend.h"

namespace engine {

class NullAudioBackend final : public AudioBackend {
  public:
    enum class Action { OneShot, Loop, Stop, Release };
    struct Event {
        AudioSourceId source = 0;
        Action action = Action::OneShot;
        std::string clip;  // empty for Stop and Release
        double time = 0;   // the backend's clock when it happened
    };
    struct Voice {
        AudioSourceId source = 0;
        std::shared_ptr<const AudioClip> clip;
        bool loop = false;
        double startTime = 0;
    };

    void PlayOneShot(AudioSourceId source, const std::shared_ptr<const AudioClip>& clip) override;
    void PlayLooped(AudioSourceId source, const std::shared_ptr<const AudioClip>& clip) override;
    void Stop(AudioSourceId source) override;
    void ReleaseSource(AudioSourceId source) override;
    void SetVolume(AudioSourceId source, float volume) override;
    void SetMute(AudioSourceId source, bool mute) override;
    bool IsPlaying(AudioSourceId source) const override;
    void SetPaused(bool paused) override { m_paused = paused; }
    void Update(double unscaledDeltaSeconds) override { Advance(unscaledDeltaSeconds); }
    std::string_view Name() const override { return "null"; }

    // Moves the clock on (not while paused) and drops voices that ended.
    void Advance(double seconds);
    double now() const { return m_now; }
    bool paused() const { return m_paused; }

    const std::vector<Event>& events() const { return m_events; }
    void ClearEvents() { m_events.clear(); }
    // How many times the clip was started (one-shot or looped) on any source.
    int PlayCount(std::string_view clip) const;
    // The voices still sounding on the source (0: on every source).
    std::vector<Voice> Voices(AudioSourceId source = 0) const;

    float Volume(AudioSourceId source) const;  // 1 for a source never set
    bool IsMuted(AudioSourceId source) const;
    // Playing, not muted and not at volume 0: what a player would hear.
    bool IsAudible(AudioSourceId source) const;

  private:
    struct Settings {
        float volume = 1;
        bool mute = false;
    };
    bool Sounding(const Voice& v) const;
    void Start(AudioSourceId source, const std::shared_ptr<const AudioClip>& clip, bool loop);

    std::vector<Event> m_events;
    std::vector<Voice> m_voices;
    std::unordered_map<AudioSourceId, Settings> m_settings;
    double m_now = 0;
    bool m_paused = false;
};

}  // namespace engine
