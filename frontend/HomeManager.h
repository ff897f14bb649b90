#pragma once
// The hub of the main scene: moves between the screens, starts, restarts and
// advances levels by switching the play controller off and on, and keeps the
// play HUD's counters. One per main scene, reached as InstanceHome.
//
// The home screen, the level map, the results and lose screens join in
// later; until they do, a win or a loss shows its verdict on the play screen
// with a replay and a next-level button.
#include <functional>
#include <string>
#include <vector>

#include "gameplay/LevelController.h"
#include "platform/core/Component.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace kelvadi {

class GameManager;

class HomeManager final : public engine::Component {
    KV_COMPONENT(HomeManager)

  public:
    enum class TYPE_GAME { HOME = 0, GAME = 1 };

    static inline engine::Ref<HomeManager> InstanceHome;

    TYPE_GAME type_game = TYPE_GAME::HOME;
    engine::Ref<GameManager> m_gameManager;
    engine::Ref<engine::CanvasGroup> gamePlayCanvas;
    engine::Ref<engine::RectTransform> wheelIcon;
    engine::Ref<engine::RectTransform> topPlay;
    engine::Ref<engine::RectTransform> bottomPlay;
    engine::Ref<engine::RectTransform> leftPlay;
    engine::Ref<engine::Text> txt_Zuna;
    engine::Ref<engine::Text> txt_tagert;
    engine::Ref<engine::Text> txt_levelPlay;
    engine::Ref<engine::UiImage> avatar_Target;
    std::vector<std::string> imgTarget;  // [0] YELLOW levels, [1] BLUE levels

    // Until the home screen and the level map exist, the hub starts this
    // level as soon as the scene is up (0: none; kHighestUnlocked: the
    // highest level the player has unlocked, as far as levels exist).
    static constexpr int kHighestUnlocked = -1;
    int autoPlayLevel = 0;

    // The interim verdict panel and its message line.
    engine::Ref<engine::GameObject> verdictPanel;
    engine::Ref<engine::Text> txt_verdict;

    // HUD.
    void UpdateZuna(int count, int max);
    void UpdateTagert(int count, int max);
    void UpdateLevelGame(int level);
    void setTarget(const LevelController& lv);
    void showBottomPlay(bool isShow);
    void ShowWheelIcon(bool show);
    void ScaleText(engine::Text* txt_Text);

    // Flow.
    void PlayNowGame();
    void Win_Scene();
    void Lose_Scene();
    void ReloadLevel();
    void LoadNextLevel();
    // Closes the results, then runs the action.
    void CloseResults(std::function<void()> onClosed);
    // A level that cannot be played: the message, and a way on.
    void ShowLevelProblem(const std::string& message);
    // The lucky wheel and the rating dialog arrive later: until then they
    // report that they did not open, and the results show instead.
    bool OpenLuckyWheel() { return false; }
    bool ShowRatingDialog() { return false; }

    void Awake() override;
    void Start() override;

    template <typename V>
    void Reflect(V& v) {
        v("imgTarget", imgTarget);
    }

    // Two-digit counters: 7 -> "07", 250 -> "250".
    static std::string TwoDigits(int value);

    // The highest level the player has unlocked that this game has a file
    // for (at least 1).
    int HighestPlayableLevel() const;

  private:
    void RestartPlay(const std::function<void()>& before);
    void ShowVerdict(const std::string& message);
};

}  // namespace kelvadi
