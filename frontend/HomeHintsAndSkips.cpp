// The hub's hint and skip operations: the counters, spending one, buying one
// with points, and a use paid for by a video.
#include <algorithm>
#include <string>

#include "data/UserEmpty.h"
#include "data/UtilsGame.h"
#include "frontend/HomeManager.h"
#include "frontend/SoundManager.h"
#include "platform/core/Log.h"
#include "platform/ui/UiActions.h"
#include "services/AdsManager.h"
#include "services/HandleAnalytics.h"

namespace kelvadi {

using namespace engine;

namespace {

constexpr float kMessageSeconds = 3;

// The two counters differ only in these; every operation below is written
// once over them.
struct HelpKind {
    int& counter;
    void (*store)();
    void (HomeManager::*show)();
    void (GameManager::*use)();
    int cost;
    const char* usedAllMessage;
    const char* boughtMessage;
    const char* tooPoorMessage;
    const char* eventSuffix;
};

HelpKind HintKind() {
    return {UserEmpty::Hint,
            &UtilsGame::setHint,
            &HomeManager::UpdateHint,
            &GameManager::Hint,
            HomeManager::kHintCost,
            "You have used all Hint. Please buy more to use!",
            "You already have one Hint",
            "You are out of Score, please play game for Score",
            "_HINT"};
}

HelpKind SkipKind() {
    return {UserEmpty::Skip,
            &UtilsGame::setSkip,
            &HomeManager::UpdateSkip,
            &GameManager::Skip,
            HomeManager::kSkipCost,
            "You have used all Skip. Please buy more to use!",
            "You already have one Skip",
            "You are out of star, please play game for star",
            "_SKIP"};
}

void Play(int sound) {
    if (SoundManager* player = SoundManager::Instance.Get()) player->PlaySound(sound);
}

}  // namespace

void HomeManager::RegisterHintAndSkipActions() {
    UiActions* actions = UiActions::Of(*this);
    if (!actions) return;
    actions->Register("ActionHint", *this, [this](GameObject*) { ActionHint(); });
    actions->Register("ActionSkip", *this, [this](GameObject*) { ActionSkip(); });
    actions->Register("ConvertStartoHint", *this,
                      [this](GameObject* btn) { ConvertStartoHint(btn); });
    actions->Register("ConvertStartoSkip", *this,
                      [this](GameObject* btn) { ConvertStartoSkip(btn); });
    actions->Register("showVideoAdsHint", *this, [this](GameObject*) { showVideoAds(false); });
    actions->Register("showVideoAdsSkip", *this, [this](GameObject*) { showVideoAds(true); });
    actions->Register("showHintOrSkipHint", *this, [this](GameObject*) { showHintOrSkip(false); });
    actions->Register("showHintOrSkipSkip", *this, [this](GameObject*) { showHintOrSkip(true); });
}

// ---------------------------------------------------------------- counters

void HomeManager::ShowHelpCounter(Text* label, int count) {
    if (!label) return;
    if (count <= 0) {
        label->fontSize = kEmptyCounterFontSize;
        label->text = "+";
        return;
    }
    label->fontSize = kCounterFontSize;
    label->text = std::to_string(count);
    ScaleText(label);
}

void HomeManager::UpdateHint() {
    ShowHelpCounter(txt_hint.Get(), UserEmpty::Hint);
}

void HomeManager::UpdateSkip() {
    ShowHelpCounter(txt_skip.Get(), UserEmpty::Skip);
}

// -------------------------------------------------------------- spending

void HomeManager::ActionHint() {
    Play(SoundManager::CLICK);
    if (UserEmpty::Hint <= 0) {
        ShowToast(HintKind().usedAllMessage);
        if (toHardHint) toHardHint->gameObject().SetActive(true);
        Play(SoundManager::LOSE);
        return;
    }
    SpendHelp(false);
}

void HomeManager::ActionSkip() {
    Play(SoundManager::CLICK);
    if (UserEmpty::Skip <= 0) {
        Play(SoundManager::LOSE);
        ShowToast(SkipKind().usedAllMessage);
        if (toHardSkip) toHardSkip->gameObject().SetActive(true);
        return;
    }
    SpendHelp(true);
}

void HomeManager::SpendHelp(bool isSkip) {
    // The restart would be refused while another runs: nothing is spent.
    if (transitionRunning()) return;
    GameManager* gm = m_gameManager.Get();
    if (!gm) {
        // Nothing would restart: the player keeps what they have.
        Log::Error("{}: there is no play controller; nothing is spent",
                   isSkip ? "ActionSkip" : "ActionHint");
        return;
    }
    // Already armed for the restarting level (a second tap on a closing
    // lose screen): the one paid for serves, the player pays once.
    if (isSkip ? gm->isUseSkip : gm->isUseHint) return;
    const HelpKind kind = isSkip ? SkipKind() : HintKind();
    kind.counter -= 1;
    kind.store();
    (gm->*kind.use)();  // restarts the level with the help armed
    (this->*kind.show)();
    HandleAnalytics::LogEventWithString("LEVEL_" + TwoDigits(UserEmpty::levelSelect) +
                                        kind.eventSuffix);
}

// ------------------------------------------------------------- buying one

void HomeManager::ConvertStartoHint(GameObject* btn) {
    BuyHelp(false, btn);
}

void HomeManager::ConvertStartoSkip(GameObject* btn) {
    BuyHelp(true, btn);
}

void HomeManager::BuyHelp(bool isSkip, GameObject* btn) {
    Play(SoundManager::CLICK);
    const HelpKind kind = isSkip ? SkipKind() : HintKind();
    std::string message = kind.tooPoorMessage;
    if (UserEmpty::userPoint >= kind.cost) {
        UserEmpty::userPoint -= kind.cost;
        kind.counter = UtilsGame::CounterPlus(kind.counter, 1);
        // The points and the new counter are one write: a kill between the
        // two would otherwise lose the points or give the help for nothing.
        UtilsGame::Batch([&] {
            UtilsGame::setUserPoint();
            kind.store();
        });
        (this->*kind.show)();
        UpdateScore();
        if (btn) btn->SetActive(false);
        Play(SoundManager::STAR);
        message = kind.boughtMessage;
    }
    ShowReward(message);
    if (isSkip)
        HandleAnalytics::LogEventWithString("CONVETER_HINTSKIP");
    else
        HandleAnalytics::LogEventParameter("CONVETER_HINTSKIP", "HINT", 0);
}

// ------------------------------------------------------------ free uses

void HomeManager::showVideoAds(bool isSkip) {
    Play(SoundManager::CLICK);
    AdsManager* ads = AdsManager::InstanceAds.Get();
    if (!ads) return;
    if (!UtilsGame::isConnectedNetwork()) {
        ShowNoConnection();
        return;
    }
    // The video pays for a use on this level, as it is now: one that comes
    // back after the player went home, or on to another level, restarts
    // nothing (the play screen check is AdsManager's).
    const Ref<HomeManager> self(this);
    const int level = UserEmpty::levelSelect;
    ads->showVideoReward(
        [self, isSkip, level] {
            HomeManager* hub = self.Get();
            GameManager* gm = hub ? hub->m_gameManager.Get() : nullptr;
            if (!gm || hub->type_game != TYPE_GAME::GAME || UserEmpty::levelSelect != level) {
                Log::Info(
                    "the video for a {} on level {} came back after the level closed; "
                    "nothing is granted",
                    isSkip ? "skip" : "hint", level);
                return;
            }
            (gm->*(isSkip ? SkipKind() : HintKind()).use)();
        },
        [self] {
            if (HomeManager* hub = self.Get()) hub->ShowNoConnection();
        },
        gamePlayCanvas ? &gamePlayCanvas->gameObject() : nullptr);
}

void HomeManager::ShowNoConnection() {
    // Shown by activation: the stack adopts it even while a change is
    // pending, so the player always learns why nothing came.
    if (networdConnect) networdConnect->gameObject().SetActive(true);
}

void HomeManager::showHintOrSkip(bool isSkip) {
    GameManager* gm = m_gameManager.Get();
    if (!gm) return;
    (gm->*(isSkip ? SkipKind() : HintKind()).use)();
}

void HomeManager::ShowToast(const std::string& message) {
    if (toastManager) toastManager->showToast(message, kMessageSeconds);
}

void HomeManager::ShowReward(const std::string& message) {
    if (RewardManager* popup = rewardMnagaer.Get())
        popup->showReward(message, false, false);
    else
        ShowToast(message);  // a scene without the popup still tells the player
}

}  // namespace kelvadi
