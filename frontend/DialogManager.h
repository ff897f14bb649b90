#pragma once
// The animator every pop-up panel carries. Activating the panel's object
// plays its opening; CloseDialog() plays the closing and then deactivates
// the panel. Deactivation is what ends a dialog: the next activation starts
// the opening again from its fixed starting values.
//
// Three kinds:
//   SCALE_NO_BG   the whole panel pops in (0 -> 1, 0.4 s, OutBounce) and
//                 shrinks out (0.4 s).
//   SCALE_BG      the panel (its background) shows at once; the inner panel
//                 pops in over 0.4 s and beats twice (1 -> 0.9 -> 1, 0.2 s
//                 each way), or with isCanvasGroup fades in over 0.5 s,
//                 taking input only once it is fully shown.
//   TRANSFOMR_BG  the inner panel slides up from 2000 units below the
//                 screen and back down (0.3 s each way).
// Without childDialog, kinds 1 and 2 only activate and deactivate.
//
// An open dialog is on the engine's screen stack, however it was opened:
// what lies under it takes no input until it has closed.
#include "platform/core/Component.h"
#include "platform/core/EnumNames.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace kelvadi {

class DialogManager final : public engine::Component {
    KV_COMPONENT(DialogManager)

  public:
    KV_NESTED_ENUM(TYPER_DIALOG, SCALE_NO_BG, SCALE_BG, TRANSFOMR_BG)

    static constexpr float kPopSeconds = 0.4f;
    static constexpr float kBeatSeconds = 0.2f;
    static constexpr float kBeatScale = 0.9f;
    static constexpr float kFadeSeconds = 0.5f;
    static constexpr float kSlideSeconds = 0.3f;
    static constexpr float kSlideBelow = -2000;  // anchored y of the hidden inner panel

    TYPER_DIALOG type_dialog = TYPER_DIALOG::SCALE_NO_BG;
    engine::Ref<engine::RectTransform> childDialog;
    bool isCanvasGroup = false;          // SCALE_BG only: fade instead of scale
    engine::Ref<engine::Text> txt_star;  // shows the star total on every opening

    template <typename V>
    void Reflect(V& v) {
        v("type_dialog", type_dialog);
        v("childDialog", childDialog);
        v("isCanvasGroup", isCanvasGroup);
        v("txt_star", txt_star);
    }

    // Click sound, closing animation, then the panel is deactivated.
    void CloseDialog();

    void OnEnable() override;

  private:
    void Deactivate();
};

}  // namespace kelvadi
