/*
 * Plays clips through SDL_mixer, giving each voice a mixer channel of its own. Start converts the
 * clip to the device's format on first use, finds a free channel, sets its volume and plays it.
 * The mixer vector mirrors SDL's channels by index and records which source owns each one, so
 * stop, volume and mute can find a source's voices. SDL's audio thread sums the voices and then
 * calls LimitMix on the result. Open must succeed before anything sounds, and Close undoes its
 * steps in reverse.
 */
#include "platform/audio/SdlMixerBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "platform/audio/NullAudioBackend.h"
#include "platform/audio/PeakLimiter.h"
#include "platform/core/Log.h"

namespace engine {

namespace {

// A clip in the device's format. The mixer reads `pcm` from its own thread
// for as long as a channel plays the chunk, so the buffer lives here and
// goes only after every channel is halted.
struct Converted {
    std::shared_ptr<const AudioClip> clip;  // keeps the key's address taken
    std::vector<Uint8> pcm;
    // Points into pcm without owning it, so freeing the chunk leaves the samples to the vector.
    Mix_Chunk* chunk = nullptr;
};

struct SourceSettings {
    float volume = 1;
    bool mute = false;
};

// One mixer channel as this backend last left it.
struct Channel {
    AudioSourceId owner = 0;  // 0: free, or a released source's one-shot
    bool loop = false;
    int volume = MIX_MAX_VOLUME;
};

}  // namespace

// Kept behind a pointer, so its address stays fixed while the post-mix hook holds it.
struct SdlMixerBackend::State {
    bool open = false;
    // SDL counts subsystem starts, so each successful init needs exactly one matching quit.
    bool ownsSubsystem = false;
    // Limits the no-device warning to one per backend, however often Open is tried.
    bool warned = false;
    bool paused = false;
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    // The index is the SDL channel number, and the size must equal the count SDL last allocated.
    std::vector<Channel> mixer;
    std::unordered_map<const AudioClip*, Converted> chunks;
    std::unordered_map<AudioSourceId, SourceSettings> sources;
    // Runs on the mixer's thread, after the voices are summed.
    PeakLimiter limiter;

    // Scales [0, 1] to SDL's 0 to 128: 0.5 gives 64. A source without settings plays at full
    // volume, and mute gives 0 while the stored volume stays for unmuting.
    int VolumeOf(AudioSourceId source) const {
        auto it = sources.find(source);
        if (it == sources.end()) return MIX_MAX_VOLUME;
        if (it->second.mute) return 0;
        return static_cast<int>(std::lround(it->second.volume * MIX_MAX_VOLUME));
    }

    // While paused, channels stay at 0 so that a voice started now cannot
    // leak a few milliseconds before it is paused too.
    void ApplyVolume(int channel) {
        Mix_Volume(channel, paused ? 0 : mixer[static_cast<size_t>(channel)].volume);
    }

    // Returns the cached chunk or converts the clip and caches it. Failures are not cached, so the
    // next start of that clip tries again.
    Mix_Chunk* ChunkFor(const std::shared_ptr<const AudioClip>& clip) {
        if (auto it = chunks.find(clip.get()); it != chunks.end()) return it->second.chunk;
        SDL_AudioCVT cvt;
        const int built = SDL_BuildAudioCVT(&cvt, AUDIO_F32SYS, 1, AudioClip::kSampleRate, format,
                                            static_cast<Uint8>(channels), frequency);
        if (built < 0) {
            Log::Error("Audio: cannot convert clip \"{}\" to the device's format: {}", clip->name(),
                       SDL_GetError());
            return nullptr;
        }
        Converted entry;
        entry.clip = clip;
        const size_t bytes = clip->sampleCount() * sizeof(float);
        // SDL converts in place, so the buffer must already have room for the largest intermediate
        // size, which is the input size times len_mult.
        entry.pcm.resize(bytes * static_cast<size_t>(std::max(1, cvt.len_mult)));
        // The clip goes in with the mix's headroom; the limiter gives it back.
        const float* source = clip->samples().data();
        float* scaled = reinterpret_cast<float*>(entry.pcm.data());
        for (size_t i = 0; i < clip->sampleCount(); ++i) scaled[i] = source[i] * kMixHeadroom;
        size_t converted = bytes;
        // SDL returns 0 when the formats already match; the scaled samples are then used as they
        // are.
        if (built > 0) {
            cvt.buf = entry.pcm.data();
            cvt.len = static_cast<int>(bytes);
            if (SDL_ConvertAudio(&cvt) != 0) {
                Log::Error("Audio: converting clip \"{}\" failed: {}", clip->name(),
                           SDL_GetError());
                return nullptr;
            }
            converted = static_cast<size_t>(cvt.len_cvt);
        }
        // Trims the buffer to what the conversion produced. One second of mono float is 176400
        // bytes; on a stereo device at the same rate it becomes 352800. This must come before the
        // chunk is made, since the chunk keeps the pointer and length.
        entry.pcm.resize(converted);
        entry.chunk = Mix_QuickLoad_RAW(entry.pcm.data(), static_cast<Uint32>(entry.pcm.size()));
        if (!entry.chunk) {
            Log::Error("Audio: the mixer refused clip \"{}\": {}", clip->name(), Mix_GetError());
            return nullptr;
        }
        Mix_Chunk* chunk = entry.chunk;
        // Moving the entry hands over the vector's buffer without reallocating it, so the chunk's
        // pointer into it stays valid.
        chunks.emplace(clip.get(), std::move(entry));
        return chunk;
    }

    // Finds an idle channel, or doubles the pool up to kMaxChannels and returns the first new one.
    // Paused channels count as playing, so a held voice is not overwritten. Returns -1 when no
    // channel can be had.
    int FreeChannel() {
        const int count = static_cast<int>(mixer.size());
        for (int c = 0; c < count; ++c)
            if (!Mix_Playing(c)) return c;
        if (count >= kMaxChannels) return -1;
        const int grown = std::min(kMaxChannels, count * 2);
        // SDL reports how many channels it really allocated, and the mirror follows that number
        // rather than the request.
        mixer.resize(static_cast<size_t>(Mix_AllocateChannels(grown)));
        return static_cast<int>(mixer.size()) > count ? count : -1;
    }
};

// Runs on the audio thread. The cast to float holds because Open does not allow SDL to change the
// sample format. With two channels, 8192 bytes are 2048 samples, or 1024 frames.
void SdlMixerBackend::LimitMix(void* state, Uint8* stream, int bytes) {
    State& s = *static_cast<State*>(state);
    const int frames = bytes / static_cast<int>(sizeof(float)) / std::max(1, s.channels);
    s.limiter.Process(reinterpret_cast<float*>(stream), frames, s.channels);
}

SdlMixerBackend::SdlMixerBackend() : m_state(std::make_unique<State>()) {}

SdlMixerBackend::~SdlMixerBackend() {
    Close();
}

bool SdlMixerBackend::isOpen() const {
    return m_state->open;
}
int SdlMixerBackend::deviceFrequency() const {
    return m_state->frequency;
}
int SdlMixerBackend::deviceChannels() const {
    return m_state->channels;
}
std::string SdlMixerBackend::driverName() const {
    const char* name = m_state->open ? SDL_GetCurrentAudioDriver() : nullptr;
    return name ? name : "";
}
int SdlMixerBackend::mixerChannels() const {
    return static_cast<int>(m_state->mixer.size());
}

// Starts the audio subsystem, the device and the channels in that order. Each failure undoes the
// steps already taken, so Open can be called again.
bool SdlMixerBackend::Open() {
    State& s = *m_state;
    if (s.open) return true;
    auto fail = [&](const char* what) {
        if (!s.warned) {
            s.warned = true;
            Log::Warning("Audio: no sound device ({}: {}); the game plays on silently", what,
                         SDL_GetError());
        }
        return false;
    };
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return fail("audio driver");
    s.ownsSubsystem = true;
    // Frequency and channel count may differ from what is asked; clips are
    // converted to what the device really took.
    if (Mix_OpenAudioDevice(kFrequency, AUDIO_F32SYS, 2, 1024, nullptr,
                            SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE) !=
        0) {
        // The warning reads SDL's error text, so it comes before the clean-up calls that could
        // replace it.
        fail("opening the device");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        s.ownsSubsystem = false;
        return false;
    }
    if (Mix_QuerySpec(&s.frequency, &s.format, &s.channels) == 0) {
        fail("querying the device");
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        s.ownsSubsystem = false;
        return false;
    }
    s.mixer.assign(static_cast<size_t>(Mix_AllocateChannels(kInitialChannels)), Channel{});
    PeakLimiter::Settings limit;
    // The exact inverse of the scaling in ChunkFor: a lone voice reaches the limiter's curve at
    // its own level.
    limit.inputGain = 1.0f / kMixHeadroom;
    limit.sampleRate = s.frequency;
    s.limiter = PeakLimiter(limit);
    // Installed last, because the audio thread may call it at once and it needs the limiter and
    // channel count in place.
    Mix_SetPostMix(&SdlMixerBackend::LimitMix, &s);
    s.open = true;
    Log::Debug("Audio: {} Hz, {} channel(s), driver {}", s.frequency, s.channels, driverName());
    return true;
}

void SdlMixerBackend::Close() {
    State& s = *m_state;
    if (s.open) {
        // Unhooking comes first so the audio thread no longer reaches the limiter. Channels are
        // halted next, because they read the chunk buffers freed after that.
        Mix_SetPostMix(nullptr, nullptr);
        Mix_HaltChannel(-1);
        for (auto& [clip, entry] : s.chunks) Mix_FreeChunk(entry.chunk);
        s.chunks.clear();
        Mix_AllocateChannels(0);
        Mix_CloseAudio();
        s.open = false;
    }
    // Checked apart from open, since the subsystem and the device are tracked separately.
    if (s.ownsSubsystem) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        s.ownsSubsystem = false;
    }
    s.mixer.clear();
    s.sources.clear();
    s.frequency = s.channels = 0;
    s.format = 0;
}

std::unique_ptr<AudioBackend> SdlMixerBackend::CreateOrNull() {
    auto mixer = std::make_unique<SdlMixerBackend>();
    if (mixer->Open()) return mixer;
    return std::make_unique<NullAudioBackend>();
}

void SdlMixerBackend::Start(AudioSourceId source, const std::shared_ptr<const AudioClip>& clip,
                            bool loop) {
    State& s = *m_state;
    // An empty clip is turned away before it takes a channel. Asking for the length also makes the
    // samples of a clip that is built on first use.
    if (!s.open || !clip || clip->sampleCount() == 0) return;
    Mix_Chunk* chunk = s.ChunkFor(clip);
    if (!chunk) return;
    const int channel = s.FreeChannel();
    if (channel < 0) return;  // every voice busy: this one is dropped
    // Taken only after FreeChannel, which may resize the vector and would leave an earlier
    // reference dangling.
    Channel& c = s.mixer[static_cast<size_t>(channel)];
    c = {source, loop, s.VolumeOf(source)};
    // The volume goes on before the voice starts: the mixer thread may mix
    // the first samples at once.
    s.ApplyVolume(channel);
    // SDL counts repeats after the first pass: -1 repeats forever, 0 plays once.
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
        // The channel never started, so its owner is cleared and the source does not claim it.
        c = {};
        return;
    }
    if (s.paused) Mix_Pause(channel);
}

void SdlMixerBackend::PlayOneShot(AudioSourceId source,
                                  const std::shared_ptr<const AudioClip>& clip) {
    Start(source, clip, false);
}

void SdlMixerBackend::PlayLooped(AudioSourceId source,
                                 const std::shared_ptr<const AudioClip>& clip) {
    Start(source, clip, true);
}

void SdlMixerBackend::Stop(AudioSourceId source) {
    State& s = *m_state;
    // Owner 0 marks free channels and released one-shots, so stopping source 0 would cut sounds
    // that belong to nobody.
    if (!s.open || source == 0) return;
    for (size_t c = 0; c < s.mixer.size(); ++c) {
        // A finished voice keeps its owner until the channel is reused; halting such a channel
        // does no harm.
        if (s.mixer[c].owner != source) continue;
        Mix_HaltChannel(static_cast<int>(c));
        s.mixer[c].owner = 0;
    }
}

void SdlMixerBackend::ReleaseSource(AudioSourceId source) {
    State& s = *m_state;
    if (source == 0) return;
    // Settings go even when the device is closed; a later voice under this id starts at full
    // volume unless they are set again.
    s.sources.erase(source);
    if (!s.open) return;
    for (size_t c = 0; c < s.mixer.size(); ++c) {
        if (s.mixer[c].owner != source) continue;
        if (s.mixer[c].loop) Mix_HaltChannel(static_cast<int>(c));
        // With no owner, later Stop, volume and mute calls for this source pass the channel by.
        s.mixer[c].owner = 0;  // a one-shot rings out at its volume
    }
}

void SdlMixerBackend::SetVolume(AudioSourceId source, float volume) {
    State& s = *m_state;
    if (source == 0) return;
    // Stored even when no voice is playing, because Start reads it for the next one.
    s.sources[source].volume = std::clamp(volume, 0.0f, 1.0f);
    const int v = s.VolumeOf(source);
    for (size_t c = 0; c < s.mixer.size(); ++c) {
        if (s.mixer[c].owner != source) continue;
        s.mixer[c].volume = v;
        s.ApplyVolume(static_cast<int>(c));
    }
}

void SdlMixerBackend::SetMute(AudioSourceId source, bool mute) {
    State& s = *m_state;
    if (source == 0) return;
    s.sources[source].mute = mute;
    // Goes through VolumeOf, so unmuting brings back the source's stored volume, not full volume.
    const int v = s.VolumeOf(source);
    for (size_t c = 0; c < s.mixer.size(); ++c) {
        if (s.mixer[c].owner != source) continue;
        s.mixer[c].volume = v;
        s.ApplyVolume(static_cast<int>(c));
    }
}

bool SdlMixerBackend::IsPlaying(AudioSourceId source) const {
    const State& s = *m_state;
    if (!s.open || source == 0) return false;
    for (size_t c = 0; c < s.mixer.size(); ++c)
        if (s.mixer[c].owner == source && Mix_Playing(static_cast<int>(c))) return true;
    return false;
}

void SdlMixerBackend::SetPaused(bool paused) {
    State& s = *m_state;
    if (!s.open || s.paused == paused) {
        // While closed only the flag is kept; voices started after a later Open then begin paused.
        s.paused = paused;
        return;
    }
    // Set before the loops below, because ApplyVolume reads it to choose between 0 and the
    // channel's own volume.
    s.paused = paused;
    if (paused) {
        Mix_Pause(-1);
        for (size_t c = 0; c < s.mixer.size(); ++c) s.ApplyVolume(static_cast<int>(c));
    } else {
        // Volumes return before the channels resume, so no voice continues with a silent stretch.
        for (size_t c = 0; c < s.mixer.size(); ++c) s.ApplyVolume(static_cast<int>(c));
        Mix_Resume(-1);
    }
}

}  // namespace engine
