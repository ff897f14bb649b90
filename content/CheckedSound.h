#pragma once
// Plays a sound each time its object is shown, when sound effects are on.
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"

namespace kelvadi {

class CheckedSound final : public engine::Component {
    KV_COMPONENT(CheckedSound)

  public:
    engine::Ref<engine::AudioSource> audio;

    void OnEnable() override;

    template <typename V>
    void Reflect(V& v) {
        v("audio", audio);
    }
};

}  // namespace kelvadi
