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

    void initWinner(int level, int star);
    void showWinner();
    // Slides the panel out; then the screen stops taking touches and the
    // action runs once.
    void CloseDialog(std::function<void()> action);
    void LogicBonusTryFree(int level);
};

}  // namespace kelvadi
