#pragma once
// Switches an effect's object off once its particles have all died: for a
// pooled effect that is what makes it free again.
#include "platform/core/Component.h"
#include "platform/render/ParticleBurst.h"

namespace kelvadi {

class DisableParticleOncomplete final : public engine::Component {
    KV_COMPONENT(DisableParticleOncomplete)

  public:
    // Found on the component's own object when it wakes, unless set.
    engine::Ref<engine::ParticleBurst> particle;

    void Awake() override;
    void OnEnable() override;
    void Update() override;

    template <typename V>
    void Reflect(V& v) {
        v("particle", particle);
    }
};

}  // namespace kelvadi
