#pragma once
// A single tip carried by a level: a text on a background and a blinking
// arrow, shown from tutorailEmpty.timeStartShow seconds after the object
// starts for tutorailEmpty.timeHide seconds; then the object goes inactive
// for good (until the level is built again).
#include "content/TutorialEmpty.h"
#include "platform/core/Component.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace kelvadi {

class TutorailManager final : public engine::Component {
    KV_COMPONENT(TutorailManager)

  public:
    TutorialEmpty tutorailEmpty;
    engine::Ref<engine::Text> txt_tutorialSingle;
    engine::Ref<engine::RectTransform> root_bg;
    engine::Ref<engine::CanvasGroup> arrow;

    void Start() override;
    void OnDisable() override;

    void showTutorialSingle();
    void hideTutorialSingle();

    template <typename V>
    void Reflect(V& v) {
        v("tutorailEmpty", tutorailEmpty);
        v("txt_tutorialSingle", txt_tutorialSingle);
        v("root_bg", root_bg);
        v("arrow", arrow);
    }

  private:
    engine::Routine ShowTip();

    engine::RoutineHandle m_routine;
};

}  // namespace kelvadi
