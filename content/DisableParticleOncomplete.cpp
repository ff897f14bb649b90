#include "content/DisableParticleOncomplete.h"

namespace kelvadi {

using namespace engine;

void DisableParticleOncomplete::Awake() {
    if (!particle) particle = GetComponent<ParticleBurst>();
}

void DisableParticleOncomplete::OnEnable() {
    // A burst that plays itself on enable is not thrown twice.
    if (particle && !particle->playOnEnable) particle->Play();
}

void DisableParticleOncomplete::Update() {
    if (particle && !particle->isAlive()) particle->gameObject().SetActive(false);
}

}  // namespace kelvadi
