#include "rewards/TryFreeManager.h"

#include "frontend/HomeManager.h"
#include "frontend/SoundManager.h"
#include "platform/ui/UiActions.h"

namespace kelvadi {

void TryFreeManager::Awake() {
    if (engine::UiActions* actions = engine::UiActions::Of(*this))
        actions->Register("TryFreeOffer", *this, [this](engine::GameObject*) { OnClicked(); });
}

void TryFreeManager::InitBonus(bool ishint) {
    if (root_TryFree) root_TryFree->SetActive(true);
    if (GiftObject) GiftObject->SetActive(true);
    isHint = ishint;
    if (engine::Text* title = txt_title.Get()) {
        title->text = ishint ? kHintTitle : kSkipTitle;
        title->sprites = {ishint ? "icon_hint" : "icon_skip"};
    }
    if (hint) hint->SetActive(ishint);
    if (skip) skip->SetActive(!ishint);
}

void TryFreeManager::OnClicked() {
    if (SoundManager* sound = SoundManager::Instance.Get()) sound->PlaySound(SoundManager::CLICK);
    // No rewarded video can be shown in this build: say so, and keep the
    // offer for when one can.
    HomeManager* hub = HomeManager::InstanceHome.Get();
    if (ToastManager* toast = hub ? hub->toastManager.Get() : nullptr)
        toast->showToast(HomeManager::kNoVideoMessage, kMessageSeconds);
}

}  // namespace kelvadi
