// Sections:
//   1. Reset and entry
//   2. The win's bookkeeping (main step)
//   3. Title, stars and the finish
//   4. Bonus offer, showing again, closing, buttons
#include "rewards/WinnerManager.h"

#include <fmt/format.h>

#include <algorithm>

#include "data/UserEmpty.h"
#include "data/UtilsGame.h"
#include "frontend/HomeManager.h"
#include "frontend/SoundManager.h"
#include "frontend/TextRunManager.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/UiActions.h"
#include "platform/ui/UiTweens.h"
#include "services/GPSManager.h"
#include "services/HandleAnalytics.h"

namespace kelvadi {

namespace {

// The title picture and its size for each star count.
struct TitleLook {
    int sprite;
    engine::Vec2 size;
};
// Indexed by the star count itself, so it needs an entry for each count initWinner lets through. 0
// and 1 star share picture 0; 3 stars take picture 2 at 815 x 304.
constexpr TitleLook kTitles[] = {
    {0, {864, 377.6f}},
    {0, {864, 377.6f}},
    {1, {984, 310}},
    {2, {815, 304}},
};

void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

template <typename C>
void Show(const engine::Ref<C>& component, bool shown) {
    if (component) component->gameObject().SetActive(shown);
}

// Alpha alone would leave an invisible group catching touches, so both touch switches are set
// together with it.
void SetGroup(engine::CanvasGroup* group, float alpha, bool takesTouches) {
    if (!group) return;
    group->alpha = alpha;
    group->SetInteractable(takesTouches);
    group->SetBlocksRaycasts(takesTouches);
}

}  // namespace

bool WinnerManager::IsBonusLevel(int level) {
    // Zero is divisible by 10 and would otherwise pass as a bonus level.
    if (level <= 0) return false;
    // 50, 60 and 90 are bonus levels; 55, 70 and 80 are not.
    return level <= 50 ? level % 10 == 0 : level % 30 == 0;
}

std::string WinnerManager::WinEventName(int level, int star) {
    // Two digits are a minimum, not a limit: level 7 with 3 stars gives LEVEL_07_WINSTAR_03, level
    // 120 with 3 stars gives LEVEL_120_WINSTAR_03.
    return fmt::format("LEVEL_{:02d}_WINSTAR_{:02d}", level, star);
}

void WinnerManager::Awake() {
    // Fetched ahead of the early return: showing and closing need the group even when no buttons
    // can be registered.
    cgThis = GetComponent<engine::CanvasGroup>();
    engine::UiActions* actions = engine::UiActions::Of(*this);
    if (!actions) return;
    // Replay, home and shop leave the screen by sliding it out first; the
    // next level switches it off at once (the hub's LoadNextLevel).
    actions->Register("WinnerReplay", *this, [this](engine::GameObject*) {
        CloseDialog([] {
            if (HomeManager* hub = HomeManager::InstanceHome.Get()) hub->ReloadLevel();
        });
    });
    actions->Register("WinnerHome", *this, [this](engine::GameObject*) {
        CloseDialog([] {
            if (HomeManager* hub = HomeManager::InstanceHome.Get()) hub->BackPlayToHome(nullptr);
        });
    });
    actions->Register("WinnerShop", *this, [this](engine::GameObject*) {
        CloseDialog([] {
            if (HomeManager* hub = HomeManager::InstanceHome.Get()) hub->showNewSkinWinner();
        });
    });
}

// ---------------------------------------------------------------------------
// 1. Reset and entry

void WinnerManager::initWinner(int level, int star) {
    // PlayStarSequence uses the star count as an index into kTitles without a check of its own, so
    // it has to be in range from here on.
    if (star < 0 || star > UtilsGame::kMaxStarsPerLevel) {
        engine::Log::Error("results: {} stars on level {} is not a result; shown as {}", star,
                           level, std::clamp(star, 0, UtilsGame::kMaxStarsPerLevel));
        star = std::clamp(star, 0, UtilsGame::kMaxStarsPerLevel);
    }
    // A win still sliding in is booked before the next one replaces it.
    if (m_showing.pending) BookWin(m_showing.level, m_showing.star);
    // From here on, callbacks that ForThisShowing wrapped for an earlier showing do nothing, as
    // their serial no longer matches.
    ++m_showing.serial;
    m_showing.closed = false;
    // Stays set until BookWin runs. SettlePendingWin and the next initWinner read it to tell
    // whether this win still has to be booked.
    m_showing.pending = true;
    m_showing.level = level;
    m_showing.star = star;
    engine::TweenManager& tweens = engine().tweens();

    Show(rotationBg, false);
    if (txt_title) {
        // The tween goes first: a bounce left running would scale the title up again after the
        // reset.
        tweens.Kill(txt_title->gameObject());
        txt_title->transform().SetLocalScale({0, 0, 1});
    }
    Show(firework01, false);
    for (const auto& effect : effectManager) Show(effect, false);
    if (gameBonus) {
        tweens.Kill(gameBonus->gameObject());
        gameBonus->gameObject().SetActive(false);
        gameBonus->SetInteractable(false);
        gameBonus->SetBlocksRaycasts(false);
    }
    for (const auto& image : starManager) {
        if (!image) continue;
        tweens.Kill(image->gameObject());
        image->gameObject().SetActive(false);
    }

    for (engine::CanvasGroup* button :
         {btn_home.Get(), btn_newskin.Get(), btn_next.Get(), btn_replay.Get()}) {
        if (!button) continue;
        tweens.Kill(button->gameObject());
        button->alpha = 0;
        // Not to be pressed before it shows.
        button->SetInteractable(false);
    }

    if (txt_Level) txt_Level->text.clear();
    if (txt_highscore) txt_highscore->text.clear();

    if (root) {
        tweens.Kill(root->gameObject());
        root->transform().SetLocalScale({1, 1, 1});
        root->gameObject().SetActive(false);
        root->SetAnchoredPosition({0, kParkedY});
    }
    // CloseDialog leaves the group at alpha 0 and without touches, so a screen closed before would
    // stay invisible without this.
    SetGroup(cgThis.Get(), 1, true);

    if (m_showing.entry) StopCoroutine(m_showing.entry);
    m_showing.entry = StartCoroutine(Entry(level, star));
    // A screen that is not up runs no routine; the win is still booked when
    // the slide ends.
    if (!m_showing.entry) {
        engine::Log::Error("results: the screen is not active; level {} is booked all the same",
                           level);
        SlideIn(level, star);
    }
}

engine::Routine WinnerManager::Entry(int level, int star) {
    // Called inside the routine, so nothing has slid yet when the routine could not start. The
    // empty handle tells initWinner to call SlideIn itself.
    SlideIn(level, star);
    co_await engine::NextFrame{};
}

void WinnerManager::SlideIn(int level, int star) {
    // Without a panel there is no slide to wait for, and the win must still be booked.
    if (!root) {
        MainStep(level, star);
        return;
    }
    root->gameObject().SetActive(true);
    // The booking hangs on this tween's completion. Killing the tween without completing it skips
    // MainStep, so code that does so must book the win first.
    engine::AnchorPos(engine().tweens(), *root, {0, kShownY}, kSlideInSeconds)
        .OnComplete(ForThisShowing([this, level, star] { MainStep(level, star); }));
}

std::function<void()> WinnerManager::ForThisShowing(std::function<void()> step) {
    engine::Ref<WinnerManager> self = this;
    // The serial is copied when the step is wrapped, not when it runs. A step wrapped under serial
    // 4 is dropped once initWinner has raised it to 5, and also when the screen itself is gone.
    return [self, serial = m_showing.serial, step = std::move(step)] {
        if (self && self->m_showing.serial == serial) step();
    };
}

// ---------------------------------------------------------------------------
// 2. The win's bookkeeping

void WinnerManager::MainStep(int level, int star) {
    if (txt_highscore) txt_highscore->text = "00";
    // Must come before the texts below, which read the point and star balances that this call
    // changes.
    BookWin(level, star);

    if (txt_highscore)
        if (auto* counter = txt_highscore->GetComponent<TextRunManager>())
            counter->showText(static_cast<float>(UserEmpty::userPoint), false);
    if (txt_Level) txt_Level->text = HomeManager::TwoDigits(level);
    if (rotationBg) {
        rotationBg->SetActive(true);
        engine::TweenManager& tweens = engine().tweens();
        // The rays turn in an endless loop, and initWinner hides them without killing the tween.
        // Without this test a later showing could put a second rotation on top of the first.
        if (!tweens.IsTweening(rotationBg->transform()))
            tweens
                .LocalRotate(rotationBg->transform(), -360, kRaysTurnSeconds,
                             engine::RotateMode::FastBeyond360)
                .SetEase(engine::Ease::Linear)
                .SetLoops(-1, engine::LoopType::Incremental);
    }
    PlayStarSequence(level, star);
    if (txt_star) txt_star->text = HomeManager::TwoDigits(UserEmpty::UserStar);
}

void WinnerManager::BookWin(int level, int star) {
    // Cleared before the work starts, so a later look at the flag can't book the same win twice.
    m_showing.pending = false;
    // Points for the stars the level has not yielded before, the best
    // stars, the next level: one durable write, so a crash keeps all of it
    // or none.
    const int starsBefore = UserEmpty::UserStar;
    // ApplyWinResult changes the balances in place, so the old values are kept to refresh only the
    // displays whose balance has moved.
    const int pointsBefore = UserEmpty::userPoint;
    UtilsGame::ApplyWinResult(level, star);
    HomeManager* hub = HomeManager::InstanceHome.Get();
    if (hub && UserEmpty::UserStar != starsBefore) hub->UpdateStar();
    // The balance also shows on the dialogs of the play screen (the
    // too-hard dialogs offer points for hints): they must not show the
    // balance from before the win.
    if (hub && UserEmpty::userPoint != pointsBefore) hub->UpdateScore();
    ReportStarTotal();
    HandleAnalytics::LogEventWithString(WinEventName(level, star));
}

void WinnerManager::SettlePendingWin() {
    if (!m_showing.pending) return;
    // The panel is still sliding in: it arrives at once, and the win is
    // booked before the panel goes on.
    if (root) engine().tweens().Kill(root->gameObject(), true);
    // Completing the slide runs MainStep, which books the win and clears the flag. It is still set
    // here if there was no panel or no running slide to complete.
    if (m_showing.pending) BookWin(m_showing.level, m_showing.star);
}

void WinnerManager::ReportStarTotal() {
    // The report carries the whole star total, not the gain, so one skipped while signed out is
    // made up for by the next one that goes through.
    if (!GPSManager::IsSignedIn()) return;
    GPSManager::ReportScore(GPSManager::StarLeaderboardId(), UserEmpty::UserStar, [](bool success) {
        engine::Log::Debug("{}", success ? "Update Score Success" : "Update Score Fail");
    });
}

// ---------------------------------------------------------------------------
// 3. Title, stars and the finish

void WinnerManager::PlayStarSequence(int level, int star) {
    engine::TweenManager& tweens = engine().tweens();
    const TitleLook& look = kTitles[star];
    if (txt_title) {
        // If the list has no picture at this index, the title keeps the one it has; the size is
        // still applied.
        if (look.sprite < static_cast<int>(imgTitle.size()))
            txt_title->sprite = imgTitle[static_cast<size_t>(look.sprite)];
        if (auto* rect = txt_title->GetComponent<engine::RectTransform>())
            rect->SetSizeDelta(look.size);
        txt_title->transform().SetLocalScale({0, 0, 1});
        tweens.Scale(txt_title->transform(), 1.0f, kTitleSeconds).SetEase(engine::Ease::OutBounce);
    }
    for (int k = 0; k < star && k < static_cast<int>(starManager.size()); ++k)
        if (starManager[static_cast<size_t>(k)])
            starManager[static_cast<size_t>(k)]->transform().SetLocalScale({0, 0, 1});

    // StarStep begins by showing star 1, so a result without stars has to bypass it.
    if (star == 0)
        FinishStep(level, star);
    else
        StarStep(level, star, 1);
}

// k counts from 1, the lists from 0. The steps chain through tween callbacks: with 2 stars, step 1
// grows the first star and starts step 2, whose completion starts FinishStep.
void WinnerManager::StarStep(int level, int star, int k) {
    const size_t i = static_cast<size_t>(k - 1);
    if (i < effectManager.size()) Show(effectManager[i], true);
    engine::RectTransform* image = i < starManager.size() ? starManager[i].Get() : nullptr;
    if (image) image->gameObject().SetActive(true);

    SoundManager* sound = SoundManager::Instance.Get();
    const bool soundOn = sound ? sound->isSoundON() : true;
    // The first star has a sound of its own; the second and third share entry 1.
    const size_t voice = k == 1 ? 0 : 1;
    if (soundOn && voice < starManagerSound.size())
        if (engine::AudioSource* source = starManagerSound[voice].Get()) source->Play();

    auto next = ForThisShowing([this, level, star, k] {
        if (k < star)
            StarStep(level, star, k + 1);
        else
            FinishStep(level, star);
    });
    // A missing star picture must not break the chain, because only FinishStep makes the buttons
    // visible and pressable again.
    if (image)
        engine().tweens().Scale(image->transform(), 1.0f, kStarSeconds).OnComplete(std::move(next));
    else
        next();
}

void WinnerManager::FinishStep(int level, int star) {
    engine::TweenManager& tweens = engine().tweens();
    if (star == 3) Show(firework01, true);

    Show(btn_newskin, true);
    Show(btn_next, true);
    Show(btn_replay, true);
    for (engine::CanvasGroup* button :
         {btn_home.Get(), btn_newskin.Get(), btn_next.Get(), btn_replay.Get()})
        if (button) {
            button->SetInteractable(true);
            engine::Fade(tweens, *button, 1, kButtonFadeSeconds);
        }

    if (engine::CanvasGroup* bonus = gameBonus.Get()) {
        if (star == 1) bonus->alpha = 0;
        engine::Fade(tweens, *bonus, 1, kBonusFadeSeconds);
        bonus->SetInteractable(true);
        bonus->SetBlocksRaycasts(true);
        bonus->gameObject().SetActive(true);
    }

    // The bonus panel was switched on above, and LogicBonusTryFree switches it off again on levels
    // without a bonus, so this has to come last. Below kFirstOfferLevel the panel stays and only
    // the offer is hidden.
    if (level >= kFirstOfferLevel) {
        Show(tryFreeManager, true);
        LogicBonusTryFree(level);
    } else {
        Show(tryFreeManager, false);
    }
}

// ---------------------------------------------------------------------------
// 4. Bonus offer, showing again, closing

void WinnerManager::LogicBonusTryFree(int level) {
    if (!IsBonusLevel(level)) {
        Show(gameBonus, false);
        return;
    }
    // The offers alternate: 0 gives a hint and sets 1, which gives a skip and sets 0 again. The
    // turn passes on when an offer is prepared, whether or not the player takes it.
    const bool ishint = UserEmpty::idHintSkipBonus == 0;
    if (tryFreeManager) tryFreeManager->InitBonus(ishint);
    UserEmpty::idHintSkipBonus = ishint ? 1 : 0;
}

void WinnerManager::showWinner() {
    // The Kill below drops a running slide without completing it, and the booking would go with
    // it, so the win is settled first.
    SettlePendingWin();
    m_showing.closed = false;
    SetGroup(cgThis.Get(), 1, true);
    if (!root) return;
    engine::TweenManager& tweens = engine().tweens();
    tweens.Kill(root->gameObject());
    root->gameObject().SetActive(true);
    engine::AnchorPos(tweens, *root, {0, 0}, kSlideSeconds);
}

void WinnerManager::CloseDialog(std::function<void()> action) {
    SettlePendingWin();
    engine::Ref<WinnerManager> self = this;
    auto closed = [self, action = std::move(action)]() mutable {
        // Only the screen's own state depends on the screen still existing; the action runs either
        // way.
        if (self) {
            SetGroup(self->cgThis.Get(), 0, false);
            self->m_showing.closed = true;
        }
        // Runs once: the callback is dropped before it runs.
        std::function<void()> once = std::move(action);
        action = nullptr;
        if (once) once();
    };
    // A panel already out has nowhere to slide: the next step (the shop
    // opened from this screen closes it again) follows at once.
    if (!root || m_showing.closed) {
        closed();
        return;
    }
    engine::TweenManager& tweens = engine().tweens();
    tweens.Kill(root->gameObject());
    // The current x is kept, so the panel leaves straight along the vertical.
    engine::AnchorPos(tweens, *root, {root->effectiveAnchoredPosition().x, kClosedY}, kSlideSeconds)
        .OnComplete(std::move(closed));
}

}  // namespace kelvadi
