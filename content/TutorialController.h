#pragma once
// A popup that a level shows once the player has reached it: only while the
// highest unlocked level equals levelUnlock, so a replay after winning it
// stays quiet. A button calling "ClosePopup" closes it.
#include "platform/core/Component.h"
#include "platform/core/Transform.h"
#include "platform/ui/CanvasGroup.h"

namespace kelvadi {

class TutorialController final : public engine::Component {
    KV_COMPONENT(TutorialController)

  public:
    static constexpr float kScaleSeconds = 0.3f;

    int levelUnlock = 1;
    engine::Ref<engine::Transform> trnTutorial;
    engine::Ref<engine::CanvasGroup> cgThis;

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

    void ClosePopup();

    template <typename V>
    void Reflect(V& v) {
        v("levelUnlock", levelUnlock);
        v("trnTutorial", trnTutorial);
        v("cgThis", cgThis);
    }
};

}  // namespace kelvadi
