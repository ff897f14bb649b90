/*
 * Runs a popup that shows either a text message or a skin from the catalogue. Each public show
 * method first calls Show, which opens the popup, sets its title and records whether this is a
 * win, and then fills one of two panels. Close hides the popup and, after a win, goes on to the
 * results, letting the wheel close first if there is one.
 */
#include "rewards/RewardManager.h"

#include "frontend/DialogManager.h"
#include "frontend/HomeManager.h"
#include "frontend/RootManager.h"
#include "platform/core/Log.h"
#include "platform/core/ObjectWorld.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiActions.h"

namespace kelvadi {

using namespace engine;

namespace {

const SkillObject* FindSkin(UserEmpty::TYPE_INAPP type) {
    RootManager* root = RootManager::InstanceRoot.Get();
    // Null means either that there is no root manager or that the catalogue has no such skin;
    // callers treat both alike.
    return root ? root->skillData.FindOfType(type) : nullptr;
}

void SetText(const Ref<Text>& label, const std::string& text) {
    if (Text* t = label.Get()) t->text = text;
}

}  // namespace

void RewardManager::Awake() {
    if (UiActions* actions = UiActions::Of(*this))
        actions->Register("CloseRewardPopup", *this, [this](GameObject*) { Close(); });
    // The back key closes it as its button does, the wheel included.
    if (auto* screen = GetComponent<Screen>()) {
        // The listener holds a Ref instead of this, so it can check at each call that the popup
        // still exists.
        const Ref<RewardManager> self(this);
        screen->onBack.AddListener([self] {
            if (RewardManager* popup = self.Get()) popup->Close();
        });
    }
}

void RewardManager::Show(const char* title, bool isWin) {
    gameObject().SetActive(true);
    // The latest Show decides whether Close leads to the results.
    isWinner = isWin;
    SetText(txt_title, title);
}

void RewardManager::showMessenger(const std::string& mess, bool isWin) {
    Show(kMessageTitle, isWin);
    // The two panels take turns: whichever is switched on, the other is switched off, as the popup
    // keeps its state between shows.
    if (skill) skill->SetActive(false);
    if (messenger) messenger->SetActive(true);
    SetText(txt_content, mess);
}

void RewardManager::showReward(const std::string& mess, bool isEffect, bool isWin) {
    Show(kRewardTitle, isWin);
    if (skill) skill->SetActive(false);
    if (messenger) messenger->SetActive(true);
    SetText(txt_content, mess);
    if (isEffect && EffectSucc) {
        // Off and on again: the effect plays each time it is switched on.
        EffectSucc->SetActive(false);
        EffectSucc->SetActive(true);
    }
}

void RewardManager::ShowSkinView(const SkillObject& record, const std::string& line) {
    if (messenger) messenger->SetActive(false);
    if (skill) skill->SetActive(true);
    if (UiImage* icon = imgIcon.Get()) icon->sprite = record.img;
    if (UiImage* feedIcon = iconFeed.Get()) feedIcon->color = record.color;
    SetText(txt_feed, std::to_string(record.feed) + "Feet");
    SetText(txt_content_Icon, line);
}

// Returns the record shown, or null when there is none. Show runs before the lookup, so the win
// flag is set in either case.
const SkillObject* RewardManager::showSkill(UserEmpty::TYPE_INAPP type_ball, bool isWin) {
    Show(kRewardTitle, isWin);
    const SkillObject* record = FindSkin(type_ball);
    if (!record) {
        Log::Warning("reward popup: the skin catalogue has no skin {}",
                     static_cast<int>(type_ball));
        return nullptr;
    }
    ShowSkinView(*record, kSkillLine);
    return record;
}

const SkillObject* RewardManager::showInfomation(UserEmpty::TYPE_INAPP type_ball, bool isWin) {
    Show(kInformationTitle, isWin);
    const SkillObject* record = FindSkin(type_ball);
    if (!record) {
        // The catalogue is checked at start-up; a gap here is a broken
        // asset, not a reason to show a stale skin.
        Log::Error("reward popup: no information for skin {}: it is not in the catalogue",
                   static_cast<int>(type_ball));
        return nullptr;
    }
    Log::Debug("reward popup: information on {}", record->name);
    ShowSkinView(*record, record->name);
    return record;
}

void RewardManager::CloseWinner(SpinCloser* wheel) {
    Log::Debug("isWinner: {}", isWinner);
    // Stops here after a loss or a repeated close, leaving the wheel as it is.
    if (!isWinner) return;
    // Cleared before the wheel slides: a second close meanwhile must not
    // open the results twice.
    isWinner = false;
    // Captures nothing and looks the hub up only when it runs, so it does not depend on this popup
    // while the wheel closes.
    auto showResults = [] {
        if (HomeManager* hub = HomeManager::InstanceHome.Get()) hub->Win_Scene();
    };
    if (wheel)
        wheel->CloseSpin(showResults);
    else
        showResults();
}

void RewardManager::Close() {
    if (DialogManager* dialog = GetComponent<DialogManager>())
        dialog->CloseDialog();
    else
        gameObject().SetActive(false);
    // The wheel is looked up at each close; when none is found, the results of a win open at once.
    CloseWinner(world().FindObjectOfType<SpinCloser>(true));
}

}  // namespace kelvadi
