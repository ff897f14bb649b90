/*
 * Opens a popup by showing its group at once and scaling its panel up; closing scales the panel
 * down first and hides the group afterwards. Start makes the level check, while OnEnable and
 * OnDisable tie the button action to the component's enabled time.
 */
#include "content/TutorialController.h"

#include "data/UtilsGame.h"
#include "platform/engine/Engine.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/UiActions.h"

namespace kelvadi {

using namespace engine;

namespace {

// Alpha alone would leave an invisible popup still taking input.
void SetShown(CanvasGroup& group, bool shown) {
    group.alpha = shown ? 1.0f : 0.0f;
    group.SetInteractable(shown);
    group.SetBlocksRaycasts(shown);
}

}  // namespace

void TutorialController::OnEnable() {
    if (UiActions* actions = UiActions::Of(*this))
        actions->Register("ClosePopup", *this, [this](GameObject*) { ClosePopup(); });
}

void TutorialController::OnDisable() {
    if (UiActions* actions = UiActions::Of(*this)) actions->UnregisterAll(*this);
}

void TutorialController::Start() {
    if (UtilsGame::GetLevelAllUnlocked() != levelUnlock) return;
    if (CanvasGroup* group = cgThis.Get()) SetShown(*group, true);
    if (Transform* panel = trnTutorial.Get())
        engine().tweens().Scale(*panel, 1.0f, kScaleSeconds).SetEase(Ease::Linear);
}

void TutorialController::ClosePopup() {
    Transform* panel = trnTutorial.Get();
    // The completion callback holds its own Ref, so it can test the group when the tween ends.
    Ref<CanvasGroup> group = cgThis;
    if (!panel) {
        if (group) SetShown(*group, false);
        return;
    }
    TweenManager& tweens = engine().tweens();
    tweens.Kill(*panel);
    tweens.Scale(*panel, 0.0f, kScaleSeconds).OnComplete([group] {
        if (group) SetShown(*group.Get(), false);
    });
}

}  // namespace kelvadi
