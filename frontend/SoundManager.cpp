/*
 * Plays effects and music, and keeps an on/off switch for each in the preference store. PlaySound
 * reads its switch at every call, while PlayMusic reads its own only when asked to start. The
 * setters save the choice and then mute or unmute the sources to match. The first instance to wake
 * registers itself and survives scene loads.
 */
#include "frontend/SoundManager.h"

#include "data/UtilsGame.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/store/PreferenceStore.h"

namespace kelvadi {

using namespace engine;
namespace {

// The switches are read on every effect: their keys are composed once per
// application identifier, not per call.
const std::string& SwitchKey(std::string_view prefix) {
    struct Cached {
        std::string applicationId;
        std::string key;
    };
    static Cached sound, music;
    // Every prefix but onSound_ shares the music slot, so a third switch needs a slot of its own:
    // otherwise it would get the music key once that is cached.
    Cached& c = prefix == "onSound_" ? sound : music;
    if (c.key.empty() || c.applicationId != UtilsGame::applicationId()) {
        c.applicationId = UtilsGame::applicationId();
        c.key = UtilsGame::PlainKey(prefix);
    }
    return c.key;
}

int ReadSwitch(std::string_view prefix) {
    engine::PreferenceStore* store = UtilsGame::store();
    // A missing store or an unset key counts as on.
    return store ? store->GetInt(SwitchKey(prefix), SoundManager::ON_SOUND)
                 : SoundManager::ON_SOUND;
}

void WriteSwitch(std::string_view prefix, int value) {
    engine::PreferenceStore* store = UtilsGame::store();
    if (!store) return;
    store->SetInt(SwitchKey(prefix), value);
    store->Flush();
}

constexpr std::string_view kSoundKey = "onSound_";
constexpr std::string_view kMusicKey = "onMusic_";

}  // namespace

std::vector<std::string> SoundManager::StandardClipTable() {
    // Order matters to PlaySound, which picks clips by index: in this list 0 is click, 7 is note_1
    // and 13 is note_7.
    return {"click",  "shot",   "bounce", "target", "star",   "lose",   "winner",
            "note_1", "note_2", "note_3", "note_4", "note_5", "note_6", "note_7"};
}

void SoundManager::Awake() {
    if (Instance && Instance.Get() != this) {
        engine().Destroy(gameObject());
        return;
    }
    Instance = this;
    engine().DontDestroyOnLoad(gameObject());
}

bool SoundManager::isSoundON() const {
    return ReadSwitch(kSoundKey) == ON_SOUND;
}
bool SoundManager::isMusicON() const {
    return ReadSwitch(kMusicKey) == ON_SOUND;
}

void SoundManager::setSound(bool isSound) {
    const int v = isSound ? ON_SOUND : OFF_SOUND;
    WriteSwitch(kSoundKey, v);
    // PlaySound's check stops only new effects; the mute also reaches those already playing.
    for (auto& source : _SoundSource)
        if (source) source->SetMute(v != ON_SOUND);
}

void SoundManager::setMusic(bool isMusic) {
    const int v = isMusic ? ON_SOUND : OFF_SOUND;
    WriteSwitch(kMusicKey, v);
    // Changes only the mute; starting playback is left to PlayMusic.
    if (musicSource) musicSource->SetMute(v != ON_SOUND);
}

void SoundManager::PlayMusic() {
    if (!musicSource) return;
    if (!isMusicON()) {
        musicSource->SetMute(true);
        return;
    }
    musicSource->SetMute(false);
    musicSource->Play();
}

AudioSource* SoundManager::GetFreeSource() {
    for (auto& source : _SoundSource)
        if (source && !source->isPlaying()) return source.Get();
    // With every source busy the first one is reused; the result is null when there is none.
    return _SoundSource.empty() ? nullptr : _SoundSource.front().Get();
}

void SoundManager::PlaySound(int sound) {
    if (!isSoundON()) return;
    if (sound < 0 || sound >= static_cast<int>(_ClipSound.size())) {
        engine::Log::Error("PlaySound: no clip at index {} (the table has {})", sound,
                           _ClipSound.size());
        return;
    }
    if (AudioSource* source = GetFreeSource())
        source->PlayOneShot(_ClipSound[static_cast<size_t>(sound)]);
}

}  // namespace kelvadi
