#pragma once
// A number label that counts up from zero to a value, one step a frame.
// The step is 3, or value / 15 above a threshold (10 for the plain label,
// 100 for the rich one), or 1 in the plus-sign mode (isCong: "+1", "+2", ...),
// which wins over both. Counts are floating-point; only the text is whole.
//
// With both labels set, the rich one counts: starting its routine stops the
// plain one after its first step. A value of 0 or less shows nothing.
#include "platform/core/Component.h"
#include "platform/ui/Text.h"

namespace kelvadi {

class TextRunManager final : public engine::Component {
    KV_COMPONENT(TextRunManager)

  public:
    static constexpr float kPlainThreshold = 10;
    static constexpr float kRichThreshold = 100;
    static constexpr float kStep = 3;
    static constexpr float kStepsAboveThreshold = 15;
    // Shorter than any frame: the next step comes on the next frame.
    static constexpr float kStepWait = 0.00000001f;

    engine::Ref<engine::Text> txt_Text;
    engine::Ref<engine::Text> txt_mesh;  // rich text
    bool isCong = false;

    template <typename V>
    void Reflect(V& v) {
        v("txt_Text", txt_Text);
        v("txt_mesh", txt_mesh);
        v("isCong", isCong);
    }

    // Counts the label(s) up from 0 to `value`; `iscong` shows a plus sign
    // and steps by one.
    void showText(float value, bool iscong);

    // The step a count to `value` takes on a label with this threshold.
    static float StepFor(float value, float threshold, bool iscong);

  private:
    engine::Routine Count(engine::Ref<engine::Text> label, float value, float threshold);

    struct Run {
        engine::RoutineHandle count;
    };
    engine::RuntimeState<Run> m_run;
};

}  // namespace kelvadi
