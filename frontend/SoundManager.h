#pragma once
// Plays the game's effects by index and keeps the looping music; owns the
// two persisted switches (effects on/off, music on/off). One instance for the
// whole run: the first to wake registers and survives scene loads, later ones
// destroy themselves.
#include <string>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"

namespace kelvadi {

class SoundManager final : public engine::Component {
    KV_COMPONENT(SoundManager)

  public:
    static constexpr int ON_SOUND = 0;
    static constexpr int OFF_SOUND = 1;
    static constexpr int CLICK = 0;
    static constexpr int SHOT = 1;
    static constexpr int BOUNCE = 2;
    static constexpr int BREARK_TAGERT = 3;
    static constexpr int STAR = 4;
    static constexpr int LOSE = 5;
    static constexpr int WINNER = 6;
    static constexpr int P1 = 7;
    static constexpr int P2 = 8;
    static constexpr int P3 = 9;
    static constexpr int P4 = 10;
    static constexpr int P5 = 11;
    static constexpr int P6 = 12;
    static constexpr int P7 = 13;

    static inline engine::Ref<SoundManager> Instance;

    engine::Ref<engine::AudioSource> musicSource;
    std::vector<engine::Ref<engine::AudioSource>> _SoundSource;
    std::vector<std::string> _ClipSound;  // clip names by sound index

    void PlaySound(int sound);
    void PlayMusic();
    bool isSoundON() const;
    bool isMusicON() const;
    void setSound(bool isSound);
    void setMusic(bool isMusic);
    engine::AudioSource* GetFreeSource();

    void Awake() override;

    template <typename V>
    void Reflect(V& v) {
        v("musicSource", musicSource);
        v("_SoundSource", _SoundSource);
        v("_ClipSound", _ClipSound);
    }

    // The standard clip table: index 0..13 as the game names them.
    static std::vector<std::string> StandardClipTable();
};

}  // namespace kelvadi
