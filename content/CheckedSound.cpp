/*
 * Without a SoundManager the object is shown silently, as with effects off.
 */
#include "content/CheckedSound.h"

#include "frontend/SoundManager.h"

namespace kelvadi {

void CheckedSound::OnEnable() {
    const SoundManager* sound = SoundManager::Instance.Get();
    if (audio && sound && sound->isSoundON()) audio->Play();
}

}  // namespace kelvadi
