#include "rewards/TryFreeManager.h"

#include "data/UserEmpty.h"
#include "data/UtilsGame.h"
#include "frontend/HomeManager.h"
#include "frontend/SoundManager.h"
#include "platform/core/Log.h"
#include "platform/ui/UiActions.h"
#include "services/AdsManager.h"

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
        title->sprites = {"icon_hint", "icon_skip"};
    }
    if (hint) hint->SetActive(ishint);
    if (skip) skip->SetActive(!ishint);
}

RewardManager* TryFreeManager::Popup() const {
    if (RewardManager* popup = rewardManager.Get()) return popup;
    HomeManager* hub = HomeManager::InstanceHome.Get();
    return hub ? hub->rewardMnagaer.Get() : nullptr;
}

void TryFreeManager::OnClicked() {
    if (SoundManager* sound = SoundManager::Instance.Get()) sound->PlaySound(SoundManager::CLICK);
    // Taken already in this showing: the offer is gone until the next one.
    if (root_TryFree && !root_TryFree->activeInHierarchy()) return;
    HomeManager* hub = HomeManager::InstanceHome.Get();
    if (!UtilsGame::isConnectedNetwork()) {
        if (hub) hub->ShowNoConnection();
        return;
    }
    AdsManager* ads = AdsManager::InstanceAds.Get();
    if (!ads) {
        engine::Log::Error("free offer: there is no rewarded-video service");
        if (hub) hub->ShowNoConnection();
        return;
    }
    // The reward is for the offer as it was pressed: a later InitBonus
    // (the next results) must not turn a hint into a skip.
    const bool forHint = isHint;
    const engine::Ref<TryFreeManager> self(this);
    ads->showVideoReward(
        [self, forHint] {
            if (TryFreeManager* offer = self.Get()) offer->GiveReward(forHint);
        },
        [] {
            if (HomeManager* home = HomeManager::InstanceHome.Get()) home->ShowNoConnection();
        },
        // The results screen asked; the offer's own panel is inside it.
        &gameObject());
}

void TryFreeManager::GiveReward(bool forHint) {
    // Hidden first: whatever the popup does, this showing cannot pay again.
    if (root_TryFree) root_TryFree->SetActive(false);
    HomeManager* hub = HomeManager::InstanceHome.Get();
    if (forHint) {
        UserEmpty::Hint = UtilsGame::CounterPlus(UserEmpty::Hint, 1);
        UtilsGame::setHint();
        if (hub) hub->UpdateHint();
    } else {
        UserEmpty::Skip = UtilsGame::CounterPlus(UserEmpty::Skip, 1);
        UtilsGame::setSkip();
        if (hub) hub->UpdateSkip();
    }
    if (RewardManager* popup = Popup())
        popup->showReward(forHint ? kHintReward : kSkipReward, false, false);
}

}  // namespace kelvadi
