#pragma once
// The lucky wheel a win brings on levels 5, 10, 20 and every later multiple
// of 20, once per level: six sectors, a free first spin per showing and
// further spins for a rewarded video. Where it stops is drawn from a weighted
// table, except on the player's 1st, 4th and 8th spin ever, which are fixed.
// The disc turns in the physics step along a smoother-step curve for 4 s;
// the prize follows 1 s after the stop and is announced in the reward popup.
//
// Sectors are named by their stop angle b (30, 90, ... 330 degrees): a spin
// to b leaves the disc at -b (mod 360), and the sector b's face sits b
// degrees counter-clockwise from the top of the disc, so it rests under the
// pointer.
//
// Guards beyond the buttons' own rules: a free spin is taken once per
// showing, a video that pays out while the wheel turns or after it closed
// turns nothing, and the wheel cannot be left between a spin's start and its
// prize (a spin the player paid for is never lost).
#include <functional>
#include <string>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"
#include "rewards/RewardManager.h"

namespace kelvadi {

class WheelSlotsMachine final : public engine::Component, public SpinCloser {
    KV_COMPONENT(WheelSlotsMachine)

  public:
    enum class TYPE_WHEEL { NODE = 0, BEGIN = 1, RUN = 2, END = 3 };

    engine::Ref<engine::RectTransform> rootChild;
    float _finalAngle = 0;
    float _startAngle = 0;
    float _currentLerpRotationTime = 0;
    engine::Ref<engine::GameObject> Circle;
    engine::Ref<engine::Button> btn_free;
    engine::Ref<engine::Button> btn_watchVideoAds;
    std::vector<engine::Ref<engine::UiImage>> lightSpin;
    std::vector<std::string> spritesLight;  // [0] lit, [1] unlit
    engine::Ref<engine::AudioSource> audioSource;
    engine::Ref<engine::GameObject> ball01;
    engine::Ref<engine::GameObject> x3Hint;
    TYPE_WHEEL type_Wheel = TYPE_WHEEL::NODE;
    int countspin = 0;
    int CountSession = 0;

    template <typename V>
    void Reflect(V& v) {
        v("rootChild", rootChild);
        v("Circle", Circle);
        v("btn_free", btn_free);
        v("btn_watchVideoAds", btn_watchVideoAds);
        v("lightSpin", lightSpin);
        v("spritesLight", spritesLight);
        v("audioSource", audioSource);
        v("ball01", ball01);
        v("x3Hint", x3Hint);
    }

    // Timing and layout (seconds, canvas units, degrees).
    static constexpr float kSpinSeconds = 4;
    static constexpr float kAwardDelaySeconds = 1;
    static constexpr float kAfterStopSeconds = 2;
    static constexpr float kChaseStepSeconds = 0.2f;
    static constexpr float kBlinkSeconds = 0.5f;
    static constexpr float kSlideSeconds = 0.3f;
    static constexpr float kParkedY = -2000;
    // Thirty full turns before the stop.
    static constexpr float kExtraTurnsDegrees = 10800;
    static constexpr float kDimmedAlpha = 0.5f;

    // The prize of the sector at stop angle b.
    struct Prize {
        enum class Kind { Hint, Skip, SkinShowcase, None };
        Kind kind = Kind::None;
        int amount = 0;
        const char* message = "";
    };
    static Prize PrizeOf(int b);
    // The stop angle of the spin taken after `countspin` earlier ones: fixed
    // for the 1st, 4th and 8th spin ever, otherwise `r` (0..999) looked up
    // in the draw table.
    static int StopAngleFor(int countspin, int r);
    // The smoother-step share (0..1) of a spin's turn after `seconds`.
    static float SpinProgress(float seconds);

    // Shows the wheel for the level just won, using up its wheel.
    void showSpin();
    // Free button shown, video button hidden, bulbs unlit, idle blink.
    void InitSpin();
    void ClickedFree();
    void ClickVideoAds();
    // The leave button: the wheel slides away, then the results.
    void ToSkip();
    // Slides the wheel away, switches it off, then runs `onCompleted` once.
    void CloseSpin(std::function<void()> onCompleted) override;
    // The information button of a skin sector: 5 for BALL05, 1 for BALL01.
    void Clicked_Information(int idBall);

    // A spin has started and its prize is not handed out yet.
    bool prizePending() const { return m_prizePending; }

    void Awake() override;
    void FixedUpdate() override;

  private:
    void StartSpin();
    void TurnWheel();
    void StopBulbRoutines();
    void SetBulbs(int lit);  // -1: all lit, -2: all unlit, else only bulb `lit`
    void SetButtonLook(engine::Button* button, bool interactable, float alpha);
    void OnStopped();
    engine::Routine Chase();
    engine::Routine IdleBlink();
    engine::Routine AfterStop();
    engine::Routine Award();
    void HandOutPrize(bool finalSpin);

    engine::RoutineHandle m_chase;
    engine::RoutineHandle m_idleBlink;
    engine::RoutineHandle m_afterStop;
    engine::RoutineHandle m_award;
    bool m_prizePending = false;
    // The slide-out's follow-up, run once.
    std::function<void()> m_onClosed;
};

}  // namespace kelvadi
