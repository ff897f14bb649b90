#pragma once
// Plays a sound each time its object is shown, when sound effects are on.
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"

namespace kelvadi {

using namespace engine;

class CheckedSound final : public Component {
    KV_COMPONENT(CheckedSound)

  public:
    Ref<AudioSource> audio;

    void OnEnable() override;

    template <typename V>
    void Reflect(V& v) {
        v("audio", audio);
    }
};

}  // namespace kelvadi
