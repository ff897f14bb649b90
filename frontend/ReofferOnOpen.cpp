/*
 * Switches the listed objects back on whenever its component is enabled.
 */
#include "frontend/ReofferOnOpen.h"

namespace kelvadi {

void ReofferOnOpen::OnEnable() {
    for (const engine::Ref<engine::GameObject>& offer : offers)
        if (offer) offer->SetActive(true);
}

}  // namespace kelvadi
