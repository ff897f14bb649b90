/*
 * Plays the lesson on enable while the highest unlocked level is at most 2. The overlay goes up,
 * the texts slide, and the end of the trnText slide calls ShowHintMarker, which asks GameManager
 * for the hint and lifts the overlay.
 */
#include "content/TutorialDragAndrop.h"

#include "data/UtilsGame.h"
#include "gameplay/GameManager.h"
#include "platform/engine/Engine.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/UiActions.h"
#include "platform/ui/UiTweens.h"

namespace kelvadi {

using namespace engine;

void TutorialDragAndrop::OnEnable() {
    // Registered before the level check, so "EndTut" works even when the lesson is not played.
    if (UiActions* actions = UiActions::Of(*this))
        actions->Register("EndTut", *this, [this](GameObject*) { EndTut(); });
    if (UtilsGame::GetLevelAllUnlocked() > 2) return;
    if (objOverLay) objOverLay->SetActive(true);
    TweenManager& tweens = engine().tweens();
    if (RectTransform* second = txt_target01.Get()) {
        tweens.Kill(*second);
        AnchorPos(tweens, *second, {kTargetTextX, second->anchoredPosition().y}, kSlideSeconds);
    }
    RectTransform* text = trnText.Get();
    // With no slide to wait for, the marker comes at once; otherwise the overlay would stay up.
    if (!text) {
        ShowHintMarker();
        return;
    }
    tweens.Kill(*text);
    // OnDisable does not kill the slide, so its callback checks that the lesson still exists and
    // is active.
    Ref<TutorialDragAndrop> self = this;
    AnchorPos(tweens, *text, {XText, text->anchoredPosition().y}, kSlideSeconds).OnComplete([self] {
        if (self && self->isActiveAndEnabled()) self->ShowHintMarker();
    });
}

void TutorialDragAndrop::OnDisable() {
    if (UiActions* actions = UiActions::Of(*this)) actions->UnregisterAll(*this);
    // Ended before the slide finished: nothing is left blocking the playfield.
    if (objOverLay) objOverLay->SetActive(false);
}

void TutorialDragAndrop::ShowHintMarker() {
    if (GameManager* gm = GameManager::_instance.Get()) {
        gm->isUseHint = true;
        gm->ShowHint(true);
    }
    if (objOverLay) objOverLay->SetActive(false);
}

void TutorialDragAndrop::EndTut() {
    gameObject().SetActive(false);
}

}  // namespace kelvadi
