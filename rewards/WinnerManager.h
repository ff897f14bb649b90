#pragma once
// The results screen after a won level: slides in, pops the stars in one by
// one, rolls the point balance up, and behind the animation books the win
// (points and stars only for stars the level has not yielded before, the
// next level unlocked, the star total reported, the event logged). Then its
// four buttons fade in and, on some levels, a bonus panel offers a free hint
// or skip.
#include <functional>
#include <string>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/core/RuntimeState.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "rewards/TryFreeManager.h"

namespace kelvadi {

class WinnerManager final : public engine::Component {
    KV_COMPONENT(WinnerManager)

  public:
    engine::Ref<engine::RectTransform> root;
    engine::Ref<engine::UiImage> txt_title;
    std::vector<engine::Ref<engine::RectTransform>> starManager;
    std::vector<engine::Ref<engine::GameObject>> effectManager;
    std::vector<engine::Ref<engine::AudioSource>> starManagerSound;
    engine::Ref<engine::CanvasGroup> gameBonus;
    engine::Ref<TryFreeManager> tryFreeManager;
    engine::Ref<engine::CanvasGroup> btn_next;
    engine::Ref<engine::CanvasGroup> btn_newskin;
    engine::Ref<engine::CanvasGroup> btn_replay;
    engine::Ref<engine::CanvasGroup> btn_home;
    engine::Ref<engine::GameObject> rotationBg;
    engine::Ref<engine::GameObject> firework01;
    engine::Ref<engine::Text> txt_highscore;
    engine::Ref<engine::Text> txt_Level;
    engine::Ref<engine::Text> txt_star;
    std::vector<std::string> imgTitle;

    template <typename V>
    void Reflect(V& v) {
        v("root", root);
        v("txt_title", txt_title);
        v("starManager", starManager);
        v("effectManager", effectManager);
        v("starManagerSound", starManagerSound);
        v("gameBonus", gameBonus);
        v("tryFreeManager", tryFreeManager);
        v("btn_next", btn_next);
        v("btn_newskin", btn_newskin);
        v("btn_replay", btn_replay);
        v("btn_home", btn_home);
        v("rotationBg", rotationBg);
        v("firework01", firework01);
        v("txt_highscore", txt_highscore);
        v("txt_Level", txt_Level);
        v("txt_star", txt_star);
        v("imgTitle", imgTitle);
    }

    // The screen's own group, found on its object when it wakes.
    engine::Ref<engine::CanvasGroup> cgThis;

    // Layout and timing of a showing (anchored y of the panel, seconds).
    static constexpr float kParkedY = -2500;
    static constexpr float kShownY = 70;
    static constexpr float kClosedY = -2000;
    static constexpr float kSlideInSeconds = 0.5f;
    static constexpr float kSlideSeconds = 0.3f;
    static constexpr float kTitleSeconds = 0.5f;
    static constexpr float kStarSeconds = 0.3f;
    static constexpr float kButtonFadeSeconds = 0.15f;
    static constexpr float kBonusFadeSeconds = 0.5f;
    // The level from which the bonus panel carries the free offer.
    static constexpr int kFirstOfferLevel = 5;
    // One full turn of the rays behind the title.
    static constexpr float kRaysTurnSeconds = 24;

    // Resets the screen and plays the results of `level` won with `star`
    // stars (0 to 3), booking the win once the panel has slid in, or at once
    // when the screen is closed or shown again before.
    void initWinner(int level, int star);
    // Brings a closed panel back (after the skin shop) without replaying
    // the sequence or booking anything.
    void showWinner();
    // Slides the panel out; then the screen stops taking touches and the
    // action runs once.
    void CloseDialog(std::function<void()> action);
    // Offers a free hint or skip on bonus levels, alternating between the
    // two within a run; hides the bonus panel elsewhere.
    void LogicBonusTryFree(int level);

    // Levels 10 to 50 by tens, then every multiple of 30.
    static bool IsBonusLevel(int level);
    // The analytics event of a win: "LEVEL_07_WINSTAR_02".
    static std::string WinEventName(int level, int star);

    void Awake() override;

  private:
    engine::Routine Entry(int level, int star);
    void SlideIn(int level, int star);
    void MainStep(int level, int star);
    // The win's bookkeeping, its report and its event.
    void BookWin(int level, int star);
    // Books the current showing's win now if its panel has not slid in yet.
    void SettlePendingWin();
    void PlayStarSequence(int level, int star);
    void StarStep(int level, int star, int k);
    void FinishStep(int level, int star);
    // The showing a callback was made for is still the current one.
    std::function<void()> ForThisShowing(std::function<void()> step);
    void ReportStarTotal();

    struct Showing {
        engine::RoutineHandle entry;
        // Counts the showings: the tweens of an earlier one may still
        // complete, and must not drive the current one.
        int serial = 0;
        // The win of the current showing, until it is booked.
        bool pending = false;
        // The panel has slid out (and nothing brought it back since).
        bool closed = false;
        int level = 0;
        int star = 0;
    };
    engine::RuntimeState<Showing> m_showing;
};

}  // namespace kelvadi
