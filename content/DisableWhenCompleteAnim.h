#pragma once
// Switches its object off 0.3 s of game time after each enable: the length
// of the short effect animations it sits on.
#include "platform/core/Component.h"

namespace kelvadi {

class DisableWhenCompleteAnim final : public engine::Component {
    KV_COMPONENT(DisableWhenCompleteAnim)

  public:
    void OnEnable() override;

  private:
    engine::Routine DisableLater();
};

}  // namespace kelvadi
