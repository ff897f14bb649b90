#pragma once
// The slingshot lesson of the first levels. Each time its object is enabled
// while the highest unlocked level is 1 or 2 (until level 2 is won), it
// blocks input with objOverLay, slides its texts in, and then shows the
// level's hint marker (the launch direction) in the middle of the arena. The
// slingshot ends it through "EndTut" when the player lets go.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace kelvadi {

class TutorialDragAndrop final : public engine::Component {
    KV_COMPONENT(TutorialDragAndrop)

  public:
    static constexpr float kSlideSeconds = 0.4f;
    // Where the second text slides to.
    static constexpr float kTargetTextX = -350;

    engine::Ref<engine::RectTransform> trnText;
    engine::Ref<engine::RectTransform> txt_target01;
    engine::Ref<engine::GameObject> objOverLay;
    float XText = 0;

    void OnEnable() override;
    void OnDisable() override;

    void EndTut();

    template <typename V>
    void Reflect(V& v) {
        v("trnText", trnText);
        v("txt_target01", txt_target01);
        v("objOverLay", objOverLay);
        v("XText", XText);
    }

  private:
    void ShowHintMarker();
};

}  // namespace kelvadi
