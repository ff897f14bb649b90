/*
 * Each enable starts a coroutine that waits timer_Animation seconds, then deactivates the object
 * it runs on.
 */
#include "content/DisableWhenCompleteAnim.h"

#include "data/GameConst.h"

namespace kelvadi {

using namespace engine;

void DisableWhenCompleteAnim::OnEnable() {
    StartCoroutine(DisableLater());
}

Routine DisableWhenCompleteAnim::DisableLater() {
    co_await WaitForSeconds{GameConst::timer_Animation};
    gameObject().SetActive(false);
}

}  // namespace kelvadi
