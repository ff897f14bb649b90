#pragma once
// The free offer inside the results screen's bonus panel: a free hint or a
// free skip for watching a rewarded video.
#include "platform/core/Component.h"

namespace kelvadi {

class TryFreeManager final : public engine::Component {
    KV_COMPONENT(TryFreeManager)

  public:
    template <typename V>
    void Reflect(V&) {}

    void InitBonus(bool ishint);
};

}  // namespace kelvadi
