#include "frontend/DialogManager.h"

#include "data/UserEmpty.h"
#include "frontend/SoundManager.h"
#include "platform/engine/Engine.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiTweens.h"

namespace kelvadi {

namespace {

// The fade kind animates the inner panel's canvas group; a panel made
// without one gets one, so the fade still shows instead of nothing.
engine::CanvasGroup& GroupOf(engine::RectTransform& child) {
    if (auto* group = child.GetComponent<engine::CanvasGroup>()) return *group;
    return child.gameObject().AddComponent<engine::CanvasGroup>();
}

}  // namespace

void DialogManager::OnEnable() {
    // Whoever opened it, a dialog up is on the screen stack (it leaves as
    // it is deactivated): what it covers takes no input meanwhile.
    engine().screens().Adopt(gameObject());
    engine::TweenManager& tweens = engine().tweens();
    // A previous opening may still be beating (tweens outlive deactivation):
    // it would fight the new one, so the opening starts from clean values.
    tweens.Kill(gameObject());
    engine::RectTransform* child = childDialog.Get();
    if (child) tweens.Kill(child->gameObject());

    switch (type_dialog) {
        case TYPER_DIALOG::SCALE_NO_BG:
            transform().SetLocalScale({0, 0, 0});
            tweens.Scale(transform(), 1.0f, kPopSeconds).SetEase(engine::Ease::OutBounce);
            break;
        case TYPER_DIALOG::SCALE_BG:
            if (isCanvasGroup) {
                if (!child) break;
                engine::CanvasGroup& group = GroupOf(*child);
                group.alpha = 0;
                group.SetInteractable(false);
                engine::Ref<engine::CanvasGroup> shown = &group;
                engine::Fade(tweens, group, 1.0f, kFadeSeconds).OnComplete([shown] {
                    if (!shown) return;
                    shown->alpha = 1;
                    shown->SetInteractable(true);
                });
                break;
            }
            transform().SetLocalScale({1, 1, 0});
            if (!child) break;
            child->transform().SetLocalScale({0, 0, 0});
            tweens.CreateSequence()
                .Append(tweens.Scale(child->transform(), 1.0f, kPopSeconds))
                .Append(tweens.Scale(child->transform(), kBeatScale, kBeatSeconds))
                .Append(tweens.Scale(child->transform(), 1.0f, kBeatSeconds))
                .Append(tweens.Scale(child->transform(), kBeatScale, kBeatSeconds))
                .Append(tweens.Scale(child->transform(), 1.0f, kBeatSeconds))
                .SetTarget(child->gameObject());
            break;
        case TYPER_DIALOG::TRANSFOMR_BG:
            if (!child) break;
            child->transform().SetLocalScale({1, 1, 0});
            child->SetAnchoredPosition({0, kSlideBelow});
            // The inner panel sits centred in the dialog: anchored y 0 is
            // its place on screen.
            engine::AnchorPos(tweens, *child, {0, 0}, kSlideSeconds);
            break;
    }

    if (engine::Text* star = txt_star.Get()) star->text = std::to_string(UserEmpty::UserStar);
}

void DialogManager::CloseDialog() {
    if (SoundManager::Instance) SoundManager::Instance->PlaySound(SoundManager::CLICK);
    engine::TweenManager& tweens = engine().tweens();
    engine::RectTransform* child = childDialog.Get();
    engine::Ref<DialogManager> self = this;
    auto deactivate = [self] {
        if (self) self->Deactivate();
    };

    switch (type_dialog) {
        case TYPER_DIALOG::SCALE_NO_BG:
            tweens.Scale(transform(), 0.0f, kPopSeconds).OnComplete(deactivate);
            break;
        case TYPER_DIALOG::SCALE_BG:
            if (!child) break;
            if (isCanvasGroup) {
                engine::CanvasGroup& group = GroupOf(*child);
                group.SetInteractable(false);
                engine::Fade(tweens, group, 0.0f, kFadeSeconds).OnComplete(deactivate);
            } else {
                tweens.Scale(child->transform(), 0.0f, kPopSeconds).OnComplete(deactivate);
            }
            break;
        case TYPER_DIALOG::TRANSFOMR_BG:
            if (!child) break;
            engine::AnchorPos(tweens, *child, {child->effectiveAnchoredPosition().x, kSlideBelow},
                              kSlideSeconds)
                .OnComplete(deactivate);
            break;
    }
}

void DialogManager::Deactivate() {
    gameObject().SetActive(false);
}

}  // namespace kelvadi
