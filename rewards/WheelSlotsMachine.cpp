// Sections:
//   1. The draw table, the prizes and the motion curve
//   2. Showing and leaving
//   3. Starting a spin
//   4. Motion and the stop
//   5. Bulbs
//   6. The award
#include "rewards/WheelSlotsMachine.h"

#include <algorithm>
#include <cmath>

#include "data/UserEmpty.h"
#include "data/UtilsGame.h"
#include "frontend/HomeManager.h"
#include "frontend/SoundManager.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/engine/Engine.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/UiActions.h"
#include "platform/ui/UiTweens.h"
#include "services/AdsManager.h"

namespace kelvadi {

using namespace engine;

namespace {

// Both values are negative, so neither can match a bulb index. SetBulbs tests for kAllLit by name,
// while kAllUnlit works simply because no index equals it.
constexpr int kAllLit = -1;
constexpr int kAllUnlit = -2;

// r (0..999) up to and including `last` stops at `b`.
struct DrawRow {
    int last;
    int b;
};
// `last` must rise from row to row, since the first row that fits wins, and the final row must
// reach 999. Of the 1000 values of r, 720 stop at 30 (0..699, 801 and 981..999), 128 at 330, 98 at
// 150, 51 at 210, 2 at 270 and 1 at 90.
constexpr DrawRow kDrawTable[] = {
    {699, 30}, {701, 270}, {799, 150}, {800, 90}, {801, 30}, {929, 330}, {980, 210}, {999, 30},
};

HomeManager* Hub() {
    return HomeManager::InstanceHome.Get();
}

void Click() {
    if (SoundManager* sound = SoundManager::Instance.Get()) sound->PlaySound(SoundManager::CLICK);
}

bool Shown(const Button* button) {
    return button && button->gameObject().activeSelf();
}

}  // namespace

void WheelSlotsMachine::Awake() {
    UiActions* actions = UiActions::Of(*this);
    if (!actions) return;
    actions->Register("WheelFreeSpin", *this, [this](GameObject*) { ClickedFree(); });
    actions->Register("WheelVideoSpin", *this, [this](GameObject*) { ClickVideoAds(); });
    actions->Register("WheelLeave", *this, [this](GameObject*) { ToSkip(); });
    actions->Register("WheelInformationBall05", *this,
                      [this](GameObject*) { Clicked_Information(5); });
    actions->Register("WheelInformationBall01", *this,
                      [this](GameObject*) { Clicked_Information(1); });
}

// ---------------------------------------------------------------------------
// 1. The draw table, the prizes and the motion curve

int WheelSlotsMachine::StopAngleFor(int spinsBefore, int r) {
    // The count is the one from before this spin, so case 0 is the first spin and case 7 the
    // eighth. In these cases r is ignored.
    switch (spinsBefore) {
        case 0:
            return 30;
        case 3:
            return 330;
        case 7:
            return 270;
        default:
            break;
    }
    // With r = 700 the first row fails (700 > 699) and the second fits (700 <= 701), so the disc
    // stops at 270.
    for (const DrawRow& row : kDrawTable)
        if (r <= row.last) return row.b;
    // Reached only by an r above 999, which no row covers.
    return 30;
}

WheelSlotsMachine::Prize WheelSlotsMachine::PrizeOf(int b) {
    using Kind = Prize::Kind;
    switch (b) {
        case 30:
            return {Kind::Hint, 1, "You have received 1 HINT"};
        case 90:
            return {Kind::SkinShowcase, 0, ""};
        case 150:
            return {Kind::Hint, 2, "You have received 2 HINT"};
        case 210:
            return {Kind::Skip, 2, "You have received 2 SKIP"};
        case 270:
            return {Kind::Hint, 3, "You have received 3 HINT"};
        case 330:
            return {Kind::Skip, 1, "You have received 1 SKIP"};
        // An angle that is none of the six sectors gives the default Prize of Kind::None, for
        // which HandOutPrize logs an error and pays nothing.
        default:
            return {};
    }
}

float WheelSlotsMachine::SpinProgress(float seconds) {
    const float t = seconds / kSpinSeconds;
    // Slow at both ends: 2 s gives t = 0.5 and 0.125 * (0.5 * (3 - 15) + 10) = 0.5, half the turn.
    // Past 4 s the polynomial climbs above 1, so without the clamp a late step would carry the
    // disc beyond its stop.
    const float e = t * t * t * (t * (6 * t - 15) + 10);
    return std::clamp(e, 0.0f, 1.0f);
}

// ---------------------------------------------------------------------------
// 2. Showing and leaving

void WheelSlotsMachine::showSpin() {
    // Showing uses the level's wheel up, spun or not.
    UtilsGame::setCheckedBonusLevel(UserEmpty::levelSelect);
    // countspin is the stored count over all showings and picks the fixed stops. CountSession
    // starts over with each showing and decides whether the free spin is still open.
    countspin = UtilsGame::getWheelSpin();
    CountSession = 0;
    m_prizePending = false;
    // A slide-out cut short by this showing must not run its follow-up, so it is dropped along
    // with the tween killed below.
    m_onClosed = nullptr;
    if (x3Hint) x3Hint->SetActive(true);
    if (ball01) ball01->SetActive(false);
    if (btn_free) btn_free->gameObject().SetActive(true);
    SetButtonLook(btn_free.Get(), true, 1);
    if (btn_watchVideoAds) btn_watchVideoAds->gameObject().SetActive(false);
    SetButtonLook(btn_watchVideoAds.Get(), true, 1);
    // _startAngle still holds the last stop, so the disc comes up resting where the previous spin
    // left it.
    if (Circle) Circle->transform().SetLocalRotation(_startAngle);
    if (rootChild) {
        engine().tweens().Kill(rootChild->gameObject());
        rootChild->SetAnchoredPosition({0, kParkedY});
    }
    gameObject().SetActive(true);
    // On the screen stack like every screen the game opens itself: the play
    // screen below takes no input while the wheel is up.
    engine().screens().Adopt(gameObject());
    // Has to follow SetActive(true): InitSpin starts a routine, and an inactive object runs none.
    InitSpin();
    if (rootChild) AnchorPos(engine().tweens(), *rootChild, {0, 0}, kSlideSeconds);
    Log::Info("wheel: shown for level {} after {} spins", UserEmpty::levelSelect, countspin);
}

void WheelSlotsMachine::InitSpin() {
    if (btn_free) btn_free->gameObject().SetActive(true);
    if (btn_watchVideoAds) btn_watchVideoAds->gameObject().SetActive(false);
    StopBulbRoutines();
    // AfterStop may just have been stopped before it could turn END back into NODE. IdleBlink
    // loops only below RUN, so with END left in place the bulbs would stay dark.
    if (type_Wheel != TYPE_WHEEL::RUN) type_Wheel = TYPE_WHEEL::NODE;
    SetBulbs(kAllUnlit);
    m_idleBlink = StartCoroutine(IdleBlink());
}

void WheelSlotsMachine::ToSkip() {
    if (m_prizePending) {
        Log::Info("wheel: leave pressed before the prize of the spin; ignored");
        return;
    }
    CloseSpin([] {
        if (HomeManager* hub = Hub()) hub->Win_Scene();
    });
}

void WheelSlotsMachine::CloseSpin(std::function<void()> onCompleted) {
    // Kept in a member instead of the tween's callback: when a second close interrupts the first
    // slide, only the newest follow-up is left to run.
    m_onClosed = std::move(onCompleted);
    const Ref<WheelSlotsMachine> self(this);
    auto finish = [self] {
        if (!self) return;
        self->gameObject().SetActive(false);
        // Cleared before it runs: it may show the wheel again.
        std::function<void()> then = std::exchange(self->m_onClosed, nullptr);
        if (then) then();
    };
    // Without a panel or on a hidden wheel there is nothing to slide, so the follow-up runs at
    // once instead of waiting for a tween.
    if (!rootChild || !gameObject().activeInHierarchy()) {
        finish();
        return;
    }
    engine().tweens().Kill(rootChild->gameObject());
    AnchorPos(engine().tweens(), *rootChild, {0, kParkedY}, kSlideSeconds).OnComplete(finish);
}

void WheelSlotsMachine::Clicked_Information(int idBall) {
    HomeManager* hub = Hub();
    RewardManager* popup = hub ? hub->rewardMnagaer.Get() : nullptr;
    if (!popup) return;
    if (idBall == 5)
        popup->showInfomation(UserEmpty::TYPE_INAPP::BALL05, false);
    else if (idBall == 1)
        popup->showInfomation(UserEmpty::TYPE_INAPP::BALL01, false);
}

// ---------------------------------------------------------------------------
// 3. Starting a spin

void WheelSlotsMachine::ClickedFree() {
    // One free spin a showing: after it the button gives way to the video
    // one; a press that arrives anyway must not spin for nothing.
    if (type_Wheel == TYPE_WHEEL::RUN || m_prizePending || CountSession > 0) return;
    Click();
    StartSpin();
}

void WheelSlotsMachine::ClickVideoAds() {
    // Checked here and again when the reward arrives, because the wheel's state can change while
    // the video plays.
    if (type_Wheel == TYPE_WHEEL::RUN || m_prizePending) return;
    Click();
    HomeManager* hub = Hub();
    if (!UtilsGame::isConnectedNetwork()) {
        if (hub) hub->ShowNetworkNotice();
        return;
    }
    AdsManager* ads = AdsManager::InstanceAds.Get();
    if (!ads) {
        if (hub) hub->ShowNetworkNotice();
        return;
    }
    const Ref<WheelSlotsMachine> self(this);
    ads->showVideoReward(
        [self] {
            // The ads gateway already drops answers once the wheel is gone;
            // a spin still running here means the video paid out twice.
            if (!self || !self->gameObject().activeInHierarchy() ||
                self->type_Wheel == TYPE_WHEEL::RUN || self->m_prizePending) {
                Log::Info("wheel: a video reward arrived while no spin could start; ignored");
                return;
            }
            self->StartSpin();
        },
        [] {
            if (HomeManager* h = Hub()) h->ShowNetworkNotice();
        },
        &gameObject());
}

void WheelSlotsMachine::StartSpin() {
    // TurnWheel takes countspin as the number of earlier spins, so it must run before the
    // increment. The very first spin sees 0 and stops at 30; after that 1 is stored.
    TurnWheel();
    countspin = std::min(countspin + 1, UtilsGame::kCounterCap);
    UtilsGame::setWheelSpin(countspin);
    ++CountSession;
}

void WheelSlotsMachine::TurnWheel() {
    if (SoundManager* sound = SoundManager::Instance.Get(); sound && sound->isSoundON()) {
        if (audioSource) {
            audioSource->loop = true;
            audioSource->Play();
        }
    }
    // OnStopped leaves this clock at kSpinSeconds. Without the reset the next spin would have full
    // progress on its first step and stop at once.
    _currentLerpRotationTime = 0;
    const int r = Random::Range(0, 1000);
    const int b = StopAngleFor(countspin, r);
    type_Wheel = TYPE_WHEEL::RUN;
    m_prizePending = true;
    // The target is absolute, not counted from the current rest: b = 30 gives -10830, so a disc
    // resting at 0 turns 10830 degrees and one resting at -330 turns 10500.
    _finalAngle = -(static_cast<float>(b) + kExtraTurnsDegrees);
    StopBulbRoutines();
    m_chase = StartCoroutine(Chase());
    for (Button* button : {btn_free.Get(), btn_watchVideoAds.Get()})
        if (Shown(button)) SetButtonLook(button, false, kDimmedAlpha);
}

// ---------------------------------------------------------------------------
// 4. Motion and the stop

void WheelSlotsMachine::FixedUpdate() {
    if (type_Wheel != TYPE_WHEEL::RUN) return;
    _currentLerpRotationTime += Time::fixedDeltaTime;
    const float angle =
        _startAngle + (_finalAngle - _startAngle) * SpinProgress(_currentLerpRotationTime);
    if (Circle) Circle->transform().SetLocalRotation(angle);
    // With a target of -10830, an angle of -10829.9 truncates to -10829 and the disc turns on.
    // From 4 s on the clamped progress makes the angle equal the target, so the spin ends there at
    // the latest.
    if (std::trunc(angle) == std::trunc(_finalAngle)) OnStopped();
}

void WheelSlotsMachine::OnStopped() {
    _currentLerpRotationTime = kSpinSeconds;
    // fmod keeps the sign, so -10830 becomes -30. The next spin starts from this value, and
    // HandOutPrize reads the sector back from it.
    _startAngle = std::fmod(_finalAngle, 360.0f);
    if (m_award) StopCoroutine(m_award);
    m_award = StartCoroutine(Award());
    type_Wheel = TYPE_WHEEL::END;
    if (m_afterStop) StopCoroutine(m_afterStop);
    m_afterStop = StartCoroutine(AfterStop());
}

// ---------------------------------------------------------------------------
// 5. Bulbs

void WheelSlotsMachine::SetBulbs(int lit) {
    if (spritesLight.size() < 2) return;
    for (size_t i = 0; i < lightSpin.size(); ++i) {
        UiImage* bulb = lightSpin[i].Get();
        if (!bulb) continue;
        const bool on = lit == kAllLit || static_cast<int>(i) == lit;
        bulb->sprite = spritesLight[on ? 0 : 1];
    }
}

void WheelSlotsMachine::StopBulbRoutines() {
    // m_award is not in this list: stopping it would lose the prize of a spin that has already
    // stopped.
    for (RoutineHandle* handle : {&m_chase, &m_idleBlink, &m_afterStop}) {
        if (*handle) StopCoroutine(*handle);
        *handle = {};
    }
}

Routine WheelSlotsMachine::Chase() {
    int bulb = 0;
    // Tested again after each wait, so a step that wakes up after the stop can't overwrite the
    // lights AfterStop has switched on.
    while (type_Wheel == TYPE_WHEEL::RUN) {
        SetBulbs(bulb);
        bulb = lightSpin.empty() ? 0 : (bulb + 1) % static_cast<int>(lightSpin.size());
        co_await WaitForSeconds{kChaseStepSeconds};
    }
}

Routine WheelSlotsMachine::IdleBlink() {
    // Relies on the enum's order: NODE and BEGIN blink, RUN and END don't. The test is repeated
    // between the two waits so that a state change during the first one is noticed.
    while (type_Wheel < TYPE_WHEEL::RUN) {
        SetBulbs(kAllLit);
        co_await WaitForSeconds{kBlinkSeconds};
        if (type_Wheel >= TYPE_WHEEL::RUN) break;
        SetBulbs(kAllUnlit);
        co_await WaitForSeconds{kBlinkSeconds};
    }
}

Routine WheelSlotsMachine::AfterStop() {
    SetBulbs(kAllLit);
    co_await WaitForSeconds{kAfterStopSeconds};
    SetButtonLook(btn_free.Get(), true, 1);
    // Award frees the video button after 1 s, but this line comes after 2 s, so a new spin can
    // start in between. TurnWheel's StopBulbRoutines cancels this routine then; otherwise NODE
    // would land in mid-spin and FixedUpdate would leave the disc standing with its prize pending.
    type_Wheel = TYPE_WHEEL::NODE;
    m_idleBlink = StartCoroutine(IdleBlink());
}

void WheelSlotsMachine::SetButtonLook(Button* button, bool interactable, float alpha) {
    if (!button) return;
    button->interactable = interactable;
    if (Graphic* image = button->GetComponent<UiImage>()) image->color = Color{1, 1, 1, alpha};
}

// ---------------------------------------------------------------------------
// 6. The award

Routine WheelSlotsMachine::Award() {
    co_await WaitForSeconds{kAwardDelaySeconds};
    if (SoundManager::Instance.Get() && audioSource) {
        audioSource->Stop();
        audioSource->loop = false;
    }
    // The first stop of a showing swaps the free button for the video one. Later stops find the
    // video button already up and only undo its dimming.
    if (Shown(btn_free.Get())) {
        btn_free->gameObject().SetActive(false);
        if (btn_watchVideoAds) btn_watchVideoAds->gameObject().SetActive(true);
    }
    if (Shown(btn_watchVideoAds.Get())) SetButtonLook(btn_watchVideoAds.Get(), true, 1);
    // The first spin of a showing is final only when offline, since no video could be watched for
    // another; from the second on, each spin is final.
    const bool finalSpin = !UtilsGame::isConnectedNetwork() || CountSession > 1;
    Log::Debug("wheel: spin {} stopped; final spin {}", countspin, finalSpin);
    // Cleared before the popup comes up, because ToSkip and both spin buttons refuse to act while
    // it is set.
    m_prizePending = false;
    HandOutPrize(finalSpin);
}

void WheelSlotsMachine::HandOutPrize(bool finalSpin) {
    // Turns the rest at -30 back into sector 30. Rounding matters: a plain cast would make 29 of
    // 29.999, which is no sector.
    const int b = static_cast<int>(std::lround(-_startAngle));
    const Prize prize = PrizeOf(b);
    HomeManager* hub = Hub();
    RewardManager* popup = hub ? hub->rewardMnagaer.Get() : nullptr;
    // The old value is brought into range before the addition, so -3 plus 2 gives 2 and not -1;
    // the sum is then capped as well.
    auto add = [](int& counter, int amount) {
        counter = std::min(std::clamp(counter, 0, UtilsGame::kCounterCap) + amount,
                           UtilsGame::kCounterCap);
    };
    switch (prize.kind) {
        case Prize::Kind::Hint:
            add(UserEmpty::Hint, prize.amount);
            UtilsGame::setHint();
            if (hub) hub->UpdateHint();
            break;
        case Prize::Kind::Skip:
            add(UserEmpty::Skip, prize.amount);
            UtilsGame::setSkip();
            if (hub) hub->UpdateSkip();
            break;
        case Prize::Kind::SkinShowcase:
            // Every skin is the player's already: the showcase changes nothing.
            if (popup) popup->showSkill(UserEmpty::TYPE_INAPP::BALL05, finalSpin);
            return;
        case Prize::Kind::None:
            Log::Error("wheel: the disc stopped at {} degrees, which is no sector", -_startAngle);
            return;
    }
    // The prize is counted and stored by now, so a missing popup costs only the announcement.
    if (popup) popup->showReward(prize.message, finalSpin, false);
}

}  // namespace kelvadi
