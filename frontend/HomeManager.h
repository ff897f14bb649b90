#pragma once
// The hub of the main scene: moves between the screens, starts, restarts and
// advances levels by switching the play controller off and on, and keeps the
// play HUD's counters. One per main scene, reached as InstanceHome.
//
// The screens change through the engine's screen stack: the home or the
// play screen is its base, every dialog and the results go over it. A
// transition (play, home, next, replay) holds the stack to its end, so a
// second press meanwhile, on the same button or on one that opens a dialog,
// is ignored. docs/screens.md describes the screens, their files and the
// flow between them.
#include <functional>
#include <string>
#include <vector>

#include "content/BGManager.h"
#include "frontend/DialogManager.h"
#include "frontend/ToastManager.h"
#include "gameplay/GameManager.h"
#include "gameplay/LevelController.h"
#include "levelmap/LevelCellManager.h"
#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "rewards/RewardManager.h"
#include "rewards/SkinManager.h"
#include "rewards/WheelSlotsMachine.h"
#include "rewards/WinnerManager.h"

namespace kelvadi {

class HomeManager final : public engine::Component {
    KV_COMPONENT(HomeManager)

  public:
    enum class TYPE_GAME { HOME = 0, GAME = 1 };

    static inline engine::Ref<HomeManager> InstanceHome;

    TYPE_GAME type_game = TYPE_GAME::HOME;
    // Scene references. The main scene binds each to the object of its name
    // in the screen files (see BindByName).
    engine::Ref<GameManager> m_gameManager;
    engine::Ref<engine::CanvasGroup> gamePlayCanvas;
    engine::Ref<engine::CanvasGroup> homeCanvas;
    // The ball-skin shop.
    engine::Ref<SkinManager> newSkin;
    engine::Ref<engine::GameObject> voteGame;
    engine::Ref<WinnerManager> wellPlayer;
    engine::Ref<engine::GameObject> cgGetThreeTime;
    engine::Ref<DialogManager> toHardSkip;
    engine::Ref<DialogManager> toHardHint;
    engine::Ref<DialogManager> quitGame;
    engine::Ref<DialogManager> loseScene;
    engine::Ref<DialogManager> networdConnect;
    engine::Ref<engine::GameObject> obj_button_lose;
    engine::Ref<engine::GameObject> obj_text_lose;
    engine::Ref<engine::RectTransform> topHome;
    engine::Ref<engine::RectTransform> bottomHome;
    engine::Ref<engine::RectTransform> wheelIcon;
    engine::Ref<engine::RectTransform> topPlay;
    engine::Ref<engine::RectTransform> bottomPlay;
    engine::Ref<engine::RectTransform> leftPlay;
    engine::Ref<engine::UiImage> sound;
    engine::Ref<engine::UiImage> music;
    std::vector<std::string> imgSound;  // [0] on, [1] off
    std::vector<std::string> imgMusic;  // [0] on, [1] off
    engine::Ref<engine::Text> txt_skip;
    engine::Ref<engine::Text> txt_hint;
    engine::Ref<engine::Text> txt_Zuna;
    engine::Ref<engine::Text> txt_tagert;
    engine::Ref<engine::GameObject> shareEathint;
    engine::Ref<ToastManager> toastManager;
    engine::Ref<engine::UiImage> avatar_Target;
    std::vector<std::string> imgTarget;  // [0] YELLOW levels, [1] BLUE levels
    engine::Ref<engine::Text> txt_levelPlay;
    engine::Ref<LevelCellManager> levelCellManager;
    engine::Ref<engine::GameObject> termsOfServies;
    engine::Ref<BGManager> bgManager;
    std::vector<engine::Ref<engine::Text>> list_star;
    std::vector<engine::Ref<engine::Text>> list_score;
    engine::Ref<engine::Text> txt_level;
    // The pause panel the P key and a controller's Start open in play.
    engine::Ref<engine::GameObject> pauseGame;
    // The reward popup every reward and exchange message goes through.
    engine::Ref<RewardManager> rewardMnagaer;
    // The lucky wheel some wins bring before the results.
    engine::Ref<WheelSlotsMachine> slotsMachine;
    // The leaderboard panel the desktop's game services open over home.
    engine::Ref<DialogManager> leaderboardPanel;

    template <typename V>
    void Reflect(V& v) {
        v("m_gameManager", m_gameManager);
        v("gamePlayCanvas", gamePlayCanvas);
        v("homeCanvas", homeCanvas);
        v("newSkin", newSkin);
        v("voteGame", voteGame);
        v("wellPlayer", wellPlayer);
        v("cgGetThreeTime", cgGetThreeTime);
        v("toHardSkip", toHardSkip);
        v("toHardHint", toHardHint);
        v("quitGame", quitGame);
        v("loseScene", loseScene);
        v("networdConnect", networdConnect);
        v("leaderboardPanel", leaderboardPanel);
        v("obj_button_lose", obj_button_lose);
        v("obj_text_lose", obj_text_lose);
        v("topHome", topHome);
        v("bottomHome", bottomHome);
        v("wheelIcon", wheelIcon);
        v("topPlay", topPlay);
        v("bottomPlay", bottomPlay);
        v("leftPlay", leftPlay);
        v("sound", sound);
        v("music", music);
        v("imgSound", imgSound);
        v("imgMusic", imgMusic);
        v("txt_skip", txt_skip);
        v("txt_hint", txt_hint);
        v("txt_Zuna", txt_Zuna);
        v("txt_tagert", txt_tagert);
        v("shareEathint", shareEathint);
        v("toastManager", toastManager);
        v("avatar_Target", avatar_Target);
        v("imgTarget", imgTarget);
        v("txt_levelPlay", txt_levelPlay);
        v("levelCellManager", levelCellManager);
        v("termsOfServies", termsOfServies);
        v("bgManager", bgManager);
        v("list_star", list_star);
        v("list_score", list_score);
        v("txt_level", txt_level);
        v("pauseGame", pauseGame);
        v("rewardMnagaer", rewardMnagaer);
        v("slotsMachine", slotsMachine);
    }

    // HUD and home counters.
    void UpdateZuna(int count, int max);
    void UpdateTagert(int count, int max);
    void UpdateLevelGame(int level);
    void UpdateStar();
    void UpdateScore();
    void UpdateLevel();
    void setTarget(const LevelController& lv);
    void showBottomPlay(bool isShow);
    void ShowWheelIcon(bool show);
    void ScaleText(engine::Text* txt_Text, engine::Text* txt_mesh = nullptr);
    void ScaleImage(engine::UiImage* img);

    // Flow.
    void PlayNowGame();
    void BackPlayToHome(engine::GameObject* dismis);
    void showStopGame(engine::GameObject* dismis);
    void LoadNextLevel();
    void GetFreeBall_NextLevel();
    void ReloadLevel();
    void Win_Scene();
    void Lose_Scene();
    void ShowEffectSlow();
    void SetActive_Text_Lose_Scene();
    void Disable_Text_Lose_Scene();
    // A level that cannot be played: the message, and a way on.
    void ShowLevelProblem(const std::string& message);
    // Shows the lucky wheel; false when the scene has none (the results
    // show instead).
    bool OpenLuckyWheel();
    // Puts up the rating dialog (voteGame); false when the scene has none
    // (the results show instead).
    bool ShowRatingDialog();
    // The rating dialog's buttons: the store page (the dialog stays, and
    // never comes again), and on to the results.
    void OpenRate();
    void LaterRate();
    // The daily share for 2 hints; `shareObject` is the pressed button.
    void Share(engine::GameObject* shareObject);
    // The notice that the internet cannot be reached.
    void ShowNetworkNotice();

    // Dialogs, shop, home actions.
    void showDialog(engine::GameObject* dialog);
    void CloseDialog(DialogManager* dialog);
    void showNewSkinWinner();
    // Opens the shop on its skins page (the home screen's shop button).
    void OpenShop();
    void CloseNewSkin();
    // A shop cell's button: equips the cell's skin.
    void SelectItemSkill(SkillEmpty* empty);
    void Music();
    void Sound();
    void QuitGame();
    void OpenPrivacy();
    void OpenTermsOfServies();
    void AcceptTermsOfServies();
    // The home screen's leaderboard button: the star board, after a sign-in
    // when nobody is signed in. A sign-in that fails, or answers once the
    // home screen is gone, shows nothing.
    void showLeaderBoard();

    // Hints and skips (HomeHintsAndSkips.cpp).
    void UpdateHint();
    void UpdateSkip();
    void ActionHint();
    void ActionSkip();
    void ConvertStartoHint(engine::GameObject* btn);
    void ConvertStartoSkip(engine::GameObject* btn);
    void showVideoAds(bool isSkip);
    void showHintOrSkip(bool isSkip);
    // The no-connection notice (networdConnect), for every offer that needs
    // the network or a video.
    void ShowNoConnection();
    static constexpr int kHintCost = 10;  // points
    static constexpr int kSkipCost = 15;
    static constexpr float kCounterFontSize = 30;
    static constexpr float kEmptyCounterFontSize = 50;  // the "+" of an empty counter

    void Awake() override;
    void Start() override;
    void Update() override;

    // Two-digit counters: 7 -> "07", 250 -> "250".
    static std::string TwoDigits(int value);

    // The highest level the player has unlocked that this game has a file
    // for (at least 1).
    int HighestPlayableLevel() const;

    // The level the hub starts at once, without the home screen, when the
    // scene is up (--play); 0: the home screen.
    int autoPlayLevel = 0;

    // The outside pages and how an address reaches the browser (set by the
    // main scene from the settings).
    std::string privacyPolicyUrl;
    std::string termsOfServiceUrl;
    std::function<bool(const std::string& address)> openAddress;
    // The store page is this prefix followed by the application identifier.
    std::string storePagePrefix;

    // Closes the results, then runs the action.
    void CloseResults(std::function<void()> onClosed);

    // Whether a transition between screens or a restart is running, or a
    // change of screens waits for the frame's end: presses are ignored then.
    bool transitionRunning() const;
    // Whether play is held by the pause panel.
    bool paused() const { return static_cast<bool>(m_pausedBy); }
    // Opens the pause panel over play, or closes it when it is up.
    void TogglePause();
    void ClosePause();
    // The level map's press on an open level.
    void PlayLevelFromMap(int level);
    // The home screen's Play: the player's current level.
    void PlayCurrentLevel();

    // Told once per run when the store could not keep a change.
    static constexpr const char* kSaveFailedMessage =
        "Your progress could not be saved. Check the free space of your disk.";

    void OnDestroy() override;

  private:
    // The operations the screen files' buttons call by name (UiActions).
    void RegisterActions();
    void RegisterHintAndSkipActions();  // HomeHintsAndSkips.cpp
    void ShowHelpCounter(engine::Text* label, int count);
    void SpendHelp(bool isSkip);
    void BuyHelp(bool isSkip, engine::GameObject* btn);
    void ShowToast(const std::string& message);
    // The reward popup with `message` ("CONGRATULATION", no effect).
    void ShowReward(const std::string& message);
    void RestartPlay(const std::function<void()>& before, engine::GameObject* from);
    void Click() const;
    void AudioCheck();
    void HomeRefresh();
    void SlideHomeIn();
    void FinishReturnHome();
    void EnterPlayAtOnce();
    void ActivatePlay();
    // A level other than the last one played starts: its losses count anew.
    void NoteLevelStarted();
    void CloseLoseDialogs();
    void ShowSaveFailed();
    engine::Routine SlowMotion();
    // The screen stack (platform/ui/ScreenStack.h).
    void SetTransition(bool running);
    void ShowBase(engine::CanvasGroup* screen);
    void PushDialog(engine::GameObject* dialog);
    void ListenToBackKey();
    void OnHomeBack();
    void CloseOnBack(engine::GameObject& dialog);

    bool m_saveFailureShown = false;
    int m_levelPlayed = 0;
    engine::Ref<engine::GameObject> m_pausedBy;
    engine::RoutineHandle m_slowMotion;
};

}  // namespace kelvadi
