#pragma once
// On a dialog's root: the offers its buttons hide once taken (a hint bought
// for points hides its button) are shown again each time the dialog opens,
// so a later visit can buy again.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace kelvadi {

class ReofferOnOpen final : public engine::Component {
    KV_COMPONENT(ReofferOnOpen)

  public:
    std::vector<engine::Ref<engine::GameObject>> offers;

    template <typename V>
    void Reflect(V& v) {
        v("offers", offers);
    }

    void OnEnable() override;
};

}  // namespace kelvadi
