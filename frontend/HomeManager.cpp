// Sections: waking and the scene's start, the screen stack, HUD and home
// counters, play and the way home, restarts, win and loss, slow motion,
// pause, dialogs and the shop, the home screen's actions, the actions' names.
#include "frontend/HomeManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <ctime>
#include <string>

#include "data/UserEmpty.h"
#include "data/UtilsGame.h"
#include "frontend/RateManager.h"
#include "frontend/RootManager.h"
#include "frontend/SoundManager.h"
#include "gameplay/BallController.h"
#include "gameplay/GameManager.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/engine/Engine.h"
#include "platform/resources/Resources.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScreenStack.h"
#include "platform/ui/UiActions.h"
#include "platform/ui/UiTweens.h"
#include "services/GPSManager.h"
#include "services/HandleAnalytics.h"

namespace kelvadi {

using namespace engine;

namespace {

// Where the bars rest on screen and where they wait off it.
constexpr float kOffScreen = 1800;
constexpr float kTopHomeY = -150;
constexpr float kBottomHomeY = 210;
constexpr float kTopPlayY = -156;
constexpr float kBottomPlayY = 0;
constexpr float kLeftPlayOutX = -800;
constexpr float kSlideSeconds = 0.3f;
constexpr float kFadeSeconds = 0.1f;
constexpr float kRestartFadeSeconds = 0.3f;
constexpr float kSlowMotionSeconds = 0.7f;
constexpr float kSlowMotionScale = 0.3f;

void SetInput(CanvasGroup* group, bool accepts) {
    if (!group) return;
    group->SetInteractable(accepts);
    group->SetBlocksRaycasts(accepts);
}

void Place(RectTransform* rect, Vec2 at) {
    if (rect) rect->SetAnchoredPosition(at);
}

// Slides to `y` (or `x`) keeping the other coordinate.
TweenHandle SlideY(TweenManager& tweens, RectTransform& rect, float y) {
    return AnchorPos(tweens, rect, {rect.anchoredPosition().x, y}, kSlideSeconds);
}
TweenHandle SlideX(TweenManager& tweens, RectTransform& rect, float x) {
    return AnchorPos(tweens, rect, {x, rect.anchoredPosition().y}, kSlideSeconds);
}

// Runs `then` once every tween started through it has completed (at once
// when none was): the steps of a transition wait for the slowest part.
class AfterAll {
  public:
    explicit AfterAll(std::function<void()> then)
        : m_state(std::make_shared<State>(State{0, false, std::move(then)})) {}
    void Track(TweenHandle tween) {
        ++m_state->pending;
        tween.OnComplete([state = m_state] {
            if (--state->pending == 0 && state->armed) Fire(*state);
        });
    }
    // No more tweens: fires now if all have completed already.
    void Arm() {
        m_state->armed = true;
        if (m_state->pending == 0) Fire(*m_state);
    }

  private:
    struct State {
        int pending;
        bool armed;
        std::function<void()> then;
    };
    static void Fire(State& state) {
        if (!state.then) return;
        auto then = std::move(state.then);
        state.then = nullptr;
        then();
    }
    std::shared_ptr<State> m_state;
};

// Today in the local calendar.
std::tm LocalToday() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local;
}
// Today's day of the year, 1 to 366, and the year.
int DayOfYearToday() {
    return LocalToday().tm_yday + 1;
}
int YearToday() {
    return LocalToday().tm_year + 1900;
}

void CloseOrHide(GameObject& panel) {
    if (auto* dialog = panel.GetComponent<DialogManager>())
        dialog->CloseDialog();
    else
        panel.SetActive(false);
}

}  // namespace

std::string HomeManager::TwoDigits(int value) {
    return fmt::format("{:02d}", value);
}

// ------------------------------------------------- waking, the scene's start

void HomeManager::Awake() {
    engine().SetTargetFrameRate(60);
    InstanceHome = this;
    RegisterActions();
    RegisterHintAndSkipActions();
    ListenToBackKey();
    const Ref<HomeManager> self(this);
    UtilsGame::SetSaveFailedListener([self] {
        if (self) self->ShowSaveFailed();
    });
}

void HomeManager::OnDestroy() {
    UtilsGame::SetSaveFailedListener(nullptr);
    if (paused() || m_slowMotion) engine().time().timeScale = 1;
    // A transition cut short by the hub's end must not hold the stack.
    engine().screens().SetTransitionRunning(false);
}

void HomeManager::Start() {
    UserEmpty::InitLoadLevel();
    // The level the controller loaded while the scene woke is not the
    // player's choice: it goes, and play starts from the chosen level.
    if (m_gameManager) {
        m_gameManager->DestroyLevel();
        m_gameManager->gameObject().SetActive(false);
    }
    if (levelCellManager) {
        const Ref<HomeManager> self(this);
        levelCellManager->onPlayLevel = [self](int level) {
            if (self) self->PlayLevelFromMap(level);
        };
    }
    // A returning player's current level is the highest one open.
    UserEmpty::levelSelect = autoPlayLevel > 0 ? autoPlayLevel : HighestPlayableLevel();
    const bool straightToPlay = autoPlayLevel > 0 || !homeCanvas;
    if (!homeCanvas && autoPlayLevel <= 0)
        Log::Debug("there is no home screen: play starts at level {}", UserEmpty::levelSelect);
    type_game = straightToPlay ? TYPE_GAME::GAME : TYPE_GAME::HOME;
    if (!straightToPlay) {
        if (gamePlayCanvas) gamePlayCanvas->alpha = 0;
        SetInput(gamePlayCanvas.Get(), false);
        if (homeCanvas) homeCanvas->alpha = 1;
        SetInput(homeCanvas.Get(), true);
        ShowBase(homeCanvas.Get());
        SlideHomeIn();
    }
    UpdateSkip();
    UpdateHint();
    UpdateStar();
    UpdateScore();
    AudioCheck();
    UpdateLevel();
    if (straightToPlay) {
        EnterPlayAtOnce();
        HandleAnalytics::LogCurrentScreen("SCENE_PLAY", "main");
    } else {
        HandleAnalytics::LogCurrentScreen("SCENE_HOME", "main");
    }
}

// The home bars come in from off screen; the home refresh follows.
void HomeManager::SlideHomeIn() {
    Place(topHome.Get(), {0, kOffScreen});
    Place(bottomHome.Get(), {0, -kOffScreen});
    const Ref<HomeManager> self(this);
    AfterAll refresh([self] {
        if (self) self->HomeRefresh();
    });
    TweenManager& tweens = engine().tweens();
    if (topHome) refresh.Track(SlideY(tweens, *topHome, kTopHomeY));
    if (bottomHome) refresh.Track(SlideY(tweens, *bottomHome, kBottomHomeY));
    refresh.Arm();
}

void HomeManager::HomeRefresh() {
    // The share button stays up from the first start on until a share of
    // the day has succeeded (sharing hides it then).
    if (shareEathint && !UtilsGame::IsShareDay(DayOfYearToday(), YearToday()))
        shareEathint->SetActive(true);
    if (!UtilsGame::IsInstall()) {
        if (termsOfServies) termsOfServies->SetActive(true);
        UtilsGame::setInstall();
    }
}

void HomeManager::AudioCheck() {
    SoundManager* player = SoundManager::Instance.Get();
    const bool effects = player && player->isSoundON();
    if (sound && imgSound.size() >= 2) sound->sprite = imgSound[effects ? 0 : 1];
    if (effects) player->PlayMusic();
    const bool tunes = player && player->isMusicON();
    if (music && imgMusic.size() >= 2) music->sprite = imgMusic[tunes ? 0 : 1];
}

void HomeManager::Click() const {
    if (SoundManager* player = SoundManager::Instance.Get()) player->PlaySound(SoundManager::CLICK);
}

int HomeManager::HighestPlayableLevel() const {
    // A damaged or hand-edited save may name any number; more levels may be
    // unlocked than this build ships.
    int level = std::clamp(UtilsGame::GetLevelAllUnlocked(), 1, UserEmpty::maxLevel);
    const Resources* resources = engine().resources();
    if (!resources) return level;
    while (level > 1 && !resources->Exists("Levels/Level_" + std::to_string(level))) --level;
    return level;
}

// ------------------------------------------------------- the screen stack

bool HomeManager::transitionRunning() const {
    return engine().screens().busy();
}

void HomeManager::SetTransition(bool running) {
    engine().screens().SetTransitionRunning(running);
}

// The home or the play screen becomes the stack's base. What the level left
// over the old base goes first (a panel still closing, the results), so the
// one replaced is the base itself.
void HomeManager::ShowBase(CanvasGroup* screen) {
    if (!screen) return;
    ScreenStack& stack = engine().screens();
    GameObject& base = screen->gameObject();
    while (stack.size() > 1 && stack.top() != &base) stack.top()->SetActive(false);
    if (stack.top() == &base) return;
    const bool changed = stack.size() == 0 ? stack.Push(base) : stack.Replace(base);
    if (!changed) Log::Error("screens: \"{}\" could not become the base screen", base.name());
}

// A dialog the player asked for: on top of the stack at the end of the
// frame, or not at all while another change or a transition is under way.
void HomeManager::PushDialog(GameObject* dialog) {
    if (!dialog || dialog->activeSelf()) return;
    engine().screens().Push(*dialog);
}

namespace {
engine::Screen& ScreenOf(GameObject& root) {
    if (auto* screen = root.GetComponent<engine::Screen>()) return *screen;
    return root.AddComponent<engine::Screen>();
}
}  // namespace

// The stack hands the back key to the screen on top. On the home screen it
// asks whether to quit; on a dialog opened from home it closes the dialog;
// in play, the play screen and every panel over it ignore it.
void HomeManager::ListenToBackKey() {
    const Ref<HomeManager> self(this);
    if (homeCanvas)
        ScreenOf(homeCanvas->gameObject()).onBack.AddListener([self] {
            if (self) self->OnHomeBack();
        });
    for (GameObject* dialog : {termsOfServies.Get(), newSkin ? &newSkin->gameObject() : nullptr,
                               quitGame ? &quitGame->gameObject() : nullptr,
                               networdConnect ? &networdConnect->gameObject() : nullptr,
                               leaderboardPanel ? &leaderboardPanel->gameObject() : nullptr}) {
        if (!dialog) continue;
        const Ref<GameObject> panel(dialog);
        ScreenOf(*dialog).onBack.AddListener([self, panel] {
            if (self && panel) self->CloseOnBack(*panel);
        });
    }
}

void HomeManager::OnHomeBack() {
    if (type_game != TYPE_GAME::HOME || transitionRunning() || !quitGame) return;
    PushDialog(&quitGame->gameObject());
}

void HomeManager::CloseOnBack(GameObject& dialog) {
    if (type_game != TYPE_GAME::HOME || transitionRunning()) return;
    CloseOrHide(dialog);
}

// ---------------------------------------------------- HUD and home counters

namespace {
void Pulse(TweenManager& tweens, Transform& t, float backSeconds) {
    tweens.Kill(t);
    t.SetLocalScale({1, 1, 1});
    SequenceHandle s = tweens.CreateSequence();
    s.Append(tweens.Scale(t, Vec3{1.5f, 1.5f, 1}, 0.25f));
    s.Append(tweens.Scale(t, Vec3{1, 1, 1}, backSeconds));
}
}  // namespace

void HomeManager::ScaleText(Text* txt_Text, Text* txt_mesh) {
    for (Text* label : {txt_Text, txt_mesh})
        if (label) Pulse(engine().tweens(), label->transform(), 0.25f);
}

void HomeManager::ScaleImage(UiImage* img) {
    if (img) Pulse(engine().tweens(), img->transform(), 0.5f);
}

void HomeManager::UpdateZuna(int count, int max) {
    if (!txt_Zuna) return;
    txt_Zuna->text = TwoDigits(count) + "/" + TwoDigits(max);
    ScaleText(txt_Zuna.Get());
}

void HomeManager::UpdateTagert(int count, int max) {
    if (txt_tagert) {
        txt_tagert->text = TwoDigits(count) + "/" + TwoDigits(max);
        ScaleText(txt_tagert.Get());
    }
    if (count != 0)
        if (SoundManager* sound = SoundManager::Instance.Get())
            sound->PlaySound(SoundManager::BREARK_TAGERT);
}

void HomeManager::UpdateLevelGame(int level) {
    if (!txt_levelPlay) return;
    txt_levelPlay->text = TwoDigits(level);
    ScaleText(txt_levelPlay.Get());
}

void HomeManager::UpdateStar() {
    for (const Ref<Text>& label : list_star) {
        if (!label) continue;
        label->text = TwoDigits(UserEmpty::UserStar);
        ScaleText(label.Get());
    }
}

void HomeManager::UpdateScore() {
    for (const Ref<Text>& label : list_score) {
        if (!label) continue;
        label->text = TwoDigits(UserEmpty::userPoint);
        ScaleText(label.Get());
    }
}

void HomeManager::UpdateLevel() {
    if (!txt_level) return;
    ScaleText(txt_level.Get());
    txt_level->text = TwoDigits(UserEmpty::levelSelect) + "/" + std::to_string(UserEmpty::maxLevel);
}

void HomeManager::SetActive_Text_Lose_Scene() {
    if (obj_text_lose) obj_text_lose->SetActive(true);
    if (obj_button_lose) obj_button_lose->SetActive(false);
}

void HomeManager::Disable_Text_Lose_Scene() {
    if (obj_text_lose) obj_text_lose->SetActive(false);
    if (obj_button_lose) obj_button_lose->SetActive(true);
}

void HomeManager::setTarget(const LevelController& lv) {
    if (!avatar_Target) return;
    const int kind = static_cast<int>(lv.type_level);
    if (kind >= 0 && kind < static_cast<int>(imgTarget.size()))
        avatar_Target->sprite = imgTarget[static_cast<size_t>(kind)];
}

void HomeManager::showBottomPlay(bool isShow) {
    if (bottomPlay) bottomPlay->gameObject().SetActive(isShow);
}

void HomeManager::ShowWheelIcon(bool show) {
    if (wheelIcon) wheelIcon->gameObject().SetActive(show);
}

// ------------------------------------------------- rating and sharing

bool HomeManager::ShowRatingDialog() {
    if (!voteGame) return false;
    PushDialog(voteGame.Get());
    return true;
}

void HomeManager::OpenRate() {
    Click();
    if (!UtilsGame::isConnectedNetwork()) {
        ShowNetworkNotice();
        return;
    }
    const std::string page = storePagePrefix + UtilsGame::applicationId();
    if (!openAddress || !openAddress(page))
        Log::Error("the store page ({}) could not be opened", page);
    UtilsGame::setRate();
}

void HomeManager::LaterRate() {
    if (voteGame && voteGame->activeSelf()) CloseOrHide(*voteGame);
    Win_Scene();
}

void HomeManager::Share(GameObject* shareObject) {
    Click();
    RootManager* root = RootManager::InstanceRoot.Get();
    if (!root) {
        ShowReward("You share the failure! Please check again");
        return;
    }
    // The answer may come after this hub or its button went away: the
    // player still gets the hints, but nothing runs on a screen that is gone.
    const Ref<HomeManager> self(this);
    const Ref<GameObject> pressed(shareObject);
    root->SocialShare(
        [self, pressed] {
            UserEmpty::Hint = UtilsGame::CounterPlus(UserEmpty::Hint, 2);
            UtilsGame::setHint();
            UtilsGame::setDateNowYear(YearToday());
            UtilsGame::setDateNow(DayOfYearToday());
            HomeManager* hub = self.Get();
            if (!hub) return;
            hub->UpdateHint();
            if (pressed) pressed->SetActive(false);
            if (hub->shareEathint) hub->shareEathint->SetActive(false);
            hub->ShowReward("You receive Hint successfully");
        },
        [self] {
            if (HomeManager* hub = self.Get())
                hub->ShowReward("You share the failure! Please check again");
        });
}

bool HomeManager::OpenLuckyWheel() {
    if (!slotsMachine) return false;
    slotsMachine->showSpin();
    return true;
}

void HomeManager::ShowNetworkNotice() {
    if (networdConnect) PushDialog(&networdConnect->gameObject());
}

// ------------------------------------------------- play and the way home

void HomeManager::NoteLevelStarted() {
    if (UserEmpty::levelSelect == m_levelPlayed) return;
    m_levelPlayed = UserEmpty::levelSelect;
    if (m_gameManager) m_gameManager->SetNumber_Lose(0);
}

void HomeManager::ActivatePlay() {
    NoteLevelStarted();
    if (m_gameManager) m_gameManager->gameObject().SetActive(true);
}

// --play: the play screen is up at once and the level loads in this frame.
void HomeManager::EnterPlayAtOnce() {
    UpdateLevelGame(UserEmpty::levelSelect);
    if (homeCanvas) homeCanvas->alpha = 0;
    SetInput(homeCanvas.Get(), false);
    if (gamePlayCanvas) gamePlayCanvas->alpha = 1;
    SetInput(gamePlayCanvas.Get(), true);
    Place(topPlay.Get(), {0, kTopPlayY});
    Place(bottomPlay.Get(), {0, kBottomPlayY});
    Place(leftPlay.Get(), {0, 0});
    if (bgManager) bgManager->initBackground();
    ShowBase(gamePlayCanvas.Get());
    // Hidden as the screen stack hides it on the way to play: an invisible
    // home screen left on would still pulse its map and run its controls
    // every frame of play.
    if (homeCanvas) homeCanvas->gameObject().SetActive(false);
    ActivatePlay();
}

void HomeManager::PlayLevelFromMap(int level) {
    if (transitionRunning()) return;
    UserEmpty::levelSelect = level;
    type_game = TYPE_GAME::GAME;
    PlayNowGame();
}

void HomeManager::PlayCurrentLevel() {
    if (transitionRunning()) return;
    UserEmpty::levelSelect = HighestPlayableLevel();
    type_game = TYPE_GAME::GAME;
    PlayNowGame();
}

void HomeManager::PlayNowGame() {
    if (transitionRunning()) return;
    SetTransition(true);
    Click();
    UpdateLevelGame(UserEmpty::levelSelect);
    if (bgManager) bgManager->initBackground();
    HandleAnalytics::LogCurrentScreen("SCENE_PLAY", "main");

    const Ref<HomeManager> self(this);
    // 4. The HUD bars come in as the level loads.
    auto barsIn = [self] {
        if (!self) return;
        TweenManager& tweens = self->engine().tweens();
        if (self->topPlay) SlideY(tweens, *self->topPlay, kTopPlayY);
        if (self->bottomPlay) SlideY(tweens, *self->bottomPlay, kBottomPlayY);
        if (self->leftPlay) SlideX(tweens, *self->leftPlay, 0);
        self->SetTransition(false);
        self->ShowBase(self->gamePlayCanvas.Get());
        self->ActivatePlay();
    };
    // 3. The home screen fades out, the play screen in.
    auto swapScreens = [self, barsIn] {
        if (!self) return;
        TweenManager& tweens = self->engine().tweens();
        AfterAll then(barsIn);
        if (CanvasGroup* home = self->homeCanvas.Get()) {
            then.Track(Fade(tweens, *home, 0, kFadeSeconds));
            SetInput(home, false);
        }
        Place(self->topPlay.Get(), {0, kOffScreen});
        Place(self->bottomPlay.Get(), {0, -kOffScreen});
        Place(self->leftPlay.Get(), {0, 0});
        if (CanvasGroup* play = self->gamePlayCanvas.Get()) {
            play->gameObject().SetActive(true);  // the stack hid it on the way home
            SetInput(play, true);
            then.Track(Fade(tweens, *play, 1, kFadeSeconds));
        }
        then.Arm();
    };
    // 2. The home bars slide out.
    AfterAll then(swapScreens);
    TweenManager& tweens = engine().tweens();
    if (topHome) then.Track(SlideY(tweens, *topHome, kOffScreen));
    if (bottomHome) then.Track(SlideY(tweens, *bottomHome, -kOffScreen));
    then.Arm();
}

void HomeManager::BackPlayToHome(GameObject* dismis) {
    if (transitionRunning()) return;
    SetTransition(true);
    Click();
    // The pause panel closes as the pause ends.
    const GameObject* pausePanel = m_pausedBy.Get();
    if (paused()) ClosePause();
    if (dismis && dismis != pausePanel && dismis->activeInHierarchy()) {
        if (auto* dialog = dismis->GetComponent<DialogManager>())
            dialog->CloseDialog();
        else if (auto* results = dismis->GetComponent<WinnerManager>())
            results->CloseDialog([] {});
        else
            dismis->SetActive(false);
    }
    HandleAnalytics::LogCurrentScreen("SCENE_HOME", "main");

    const Ref<HomeManager> self(this);
    auto screensSwap = [self] {
        if (!self) return;
        TweenManager& tweens = self->engine().tweens();
        AfterAll finish([self] {
            if (self) self->FinishReturnHome();
        });
        if (CanvasGroup* play = self->gamePlayCanvas.Get())
            finish.Track(Fade(tweens, *play, 0, kFadeSeconds));
        if (CanvasGroup* home = self->homeCanvas.Get()) {
            home->gameObject().SetActive(true);  // the stack hid it in play
            finish.Track(Fade(tweens, *home, 1, kFadeSeconds));
        }
        finish.Arm();
        Place(self->topHome.Get(), {0, kOffScreen});
        Place(self->bottomHome.Get(), {0, -kOffScreen});
        if (self->topHome) SlideY(tweens, *self->topHome, kTopHomeY);
        if (self->bottomHome) SlideY(tweens, *self->bottomHome, kBottomHomeY);
    };
    AfterAll then(screensSwap);
    TweenManager& tweens = engine().tweens();
    if (topPlay) then.Track(SlideY(tweens, *topPlay, kOffScreen));
    if (leftPlay) then.Track(SlideX(tweens, *leftPlay, kLeftPlayOutX));
    if (bottomPlay) then.Track(SlideY(tweens, *bottomPlay, -kOffScreen));
    then.Arm();
}

void HomeManager::FinishReturnHome() {
    SetInput(homeCanvas.Get(), true);
    SetInput(gamePlayCanvas.Get(), false);
    if (GameManager* gm = m_gameManager.Get()) {
        gm->DestroyLevel();
        gm->gameObject().SetActive(false);
    }
    // Whatever the level left on screen goes with it.
    CloseLoseDialogs();
    if (wellPlayer && wellPlayer->gameObject().activeSelf())
        wellPlayer->gameObject().SetActive(false);
    type_game = TYPE_GAME::HOME;
    if (levelCellManager) {
        levelCellManager->UpdateLevel();
        levelCellManager->JumpToCurrentLevel();
    }
    if (bgManager) bgManager->ResetBG();
    // The home label names the level its Play button plays.
    UserEmpty::levelSelect = HighestPlayableLevel();
    UpdateStar();
    UpdateScore();
    UpdateLevel();
    SetTransition(false);
    ShowBase(homeCanvas.Get());
    HomeRefresh();
}

// ----------------------------------------------------------------- restarts

void HomeManager::RestartPlay(const std::function<void()>& before, GameObject* from) {
    GameManager* gm = m_gameManager.Get();
    if (!gm || transitionRunning()) return;
    if (paused()) ClosePause();
    if (before) before();
    gm->gameObject().SetActive(false);
    gm->myStateGame = StateGame::None;
    gm->numberBall_Current = 0;
    if (from) from->SetActive(false);
    if (CanvasGroup* canvas = gamePlayCanvas.Get()) {
        SetTransition(true);
        canvas->alpha = 0;
        // Its controls refuse input; it still covers the playfield, so the
        // skip's overlay in it keeps the finger off the slingshot.
        canvas->SetInteractable(false);
        ActivatePlay();
        UpdateLevelGame(UserEmpty::levelSelect);
        const Ref<HomeManager> self(this);
        Fade(engine().tweens(), *canvas, 1, kRestartFadeSeconds).OnComplete([self] {
            if (!self) return;
            SetInput(self->gamePlayCanvas.Get(), true);
            self->SetTransition(false);
        });
    } else {
        ActivatePlay();
        UpdateLevelGame(UserEmpty::levelSelect);
    }
    // A ball of the old level still in the scene goes back to the pool.
    std::vector<GameObject*> balls;
    engine().FindGameObjectsWithTag("Ball", balls);
    for (GameObject* ball : balls) ball->SetActive(false);
}

void HomeManager::CloseLoseDialogs() {
    for (DialogManager* dialog : {loseScene.Get(), toHardHint.Get(), toHardSkip.Get()})
        if (dialog && dialog->gameObject().activeSelf()) dialog->gameObject().SetActive(false);
}

void HomeManager::ReloadLevel() {
    if (transitionRunning()) return;
    const Ref<HomeManager> self(this);
    RestartPlay(
        [self] {
            // The lose screen closes with its animation; a too-hard dialog a
            // replay came from goes too.
            if (self->loseScene && self->loseScene->gameObject().activeSelf())
                self->loseScene->CloseDialog();
            for (DialogManager* dialog : {self->toHardHint.Get(), self->toHardSkip.Get()})
                if (dialog && dialog->gameObject().activeSelf()) dialog->CloseDialog();
        },
        wellPlayer ? &wellPlayer->gameObject() : nullptr);
    HandleAnalytics::LogEventWithString("LEVEL_" + TwoDigits(UserEmpty::levelSelect) + "_REPLAY");
}

void HomeManager::LoadNextLevel() {
    if (transitionRunning() || !m_gameManager) return;
    // There is no level after the last one: next stays on it.
    RestartPlay(
        [] {
            if (UserEmpty::levelSelect < UserEmpty::maxLevel) ++UserEmpty::levelSelect;
        },
        wellPlayer ? &wellPlayer->gameObject() : nullptr);
    if (bgManager) bgManager->initBackground();
}

void HomeManager::GetFreeBall_NextLevel() {
    if (transitionRunning() || !m_gameManager) return;
    RestartPlay(
        [] {
            if (UserEmpty::levelSelect < UserEmpty::maxLevel) ++UserEmpty::levelSelect;
        },
        cgGetThreeTime.Get());
}

void HomeManager::CloseResults(std::function<void()> onClosed) {
    if (wellPlayer && wellPlayer->gameObject().activeInHierarchy()) {
        wellPlayer->CloseDialog(std::move(onClosed));
        return;
    }
    if (onClosed) onClosed();
}

// ------------------------------------------------------------ win and loss

void HomeManager::Win_Scene() {
    GameManager* gm = m_gameManager.Get();
    const int stars = gm ? std::clamp(gm->numberStar_Current, 0, 3) : 0;
    if (gm) gm->SetNumber_Lose(0);
    // The results screen books the win.
    if (wellPlayer) {
        wellPlayer->gameObject().SetActive(true);
        engine().screens().Adopt(wellPlayer->gameObject());
        wellPlayer->initWinner(UserEmpty::levelSelect, stars);
    }
    if (gm) {
        if (gm->objOverLayCanvas) gm->objOverLayCanvas->SetActive(false);
        if (gm->m_levelController) gm->DestroyLevelAtEndOfFrame();
    }
}

void HomeManager::Lose_Scene() {
    GameManager* gm = m_gameManager.Get();
    const int n = gm ? gm->Number_Lose() + 1 : 1;
    if (gm) gm->SetNumber_Lose(n);
    DialogManager* picked = n > 10 ? toHardSkip.Get() : n > 4 ? toHardHint.Get() : loseScene.Get();
    for (DialogManager* dialog : {loseScene.Get(), toHardHint.Get(), toHardSkip.Get()})
        if (dialog) dialog->gameObject().SetActive(dialog == picked);
    if (gm) {
        if (gm->objOverLayCanvas) gm->objOverLayCanvas->SetActive(false);
        if (gm->m_levelController) gm->DestroyLevelAtEndOfFrame();
    }
    HandleAnalytics::LogEventWithString("LEVEL_" + TwoDigits(UserEmpty::levelSelect) + "_FAIL_");
}

// The way on is the HUD's home button.
void HomeManager::ShowLevelProblem(const std::string& message) {
    if (toastManager) toastManager->showToast(message, 4);
}

// ------------------------------------------------------------ slow motion

void HomeManager::ShowEffectSlow() {
    if (paused()) return;
    if (m_slowMotion) StopCoroutine(m_slowMotion);
    m_slowMotion = StartCoroutine(SlowMotion());
}

// Whoever sets the time scale meanwhile (the lose screen puts it back to 1
// as it opens) ends the slow motion: it never comes back over them.
Routine HomeManager::SlowMotion() {
    Time& time = engine().time();
    const double end = time.time + kSlowMotionSeconds;
    float set = kSlowMotionScale;
    time.timeScale = set;
    while (engine().time().time < end) {
        co_await NextFrame{};
        if (engine().time().timeScale != set) {
            m_slowMotion = {};
            co_return;
        }
        const double left = end - engine().time().time;
        if (left <= 0) break;
        set = static_cast<float>(std::clamp(1.0 - left, 0.0, 1.0));
        engine().time().timeScale = set;
    }
    engine().time().timeScale = 1;
    m_slowMotion = {};
}

// ------------------------------------------------------------------- pause

// Play is held by a still clock: the time scale is 0 while the pause panel
// is up, so no physics step, timed wait or scaled tween moves on. The panel
// opens at once, its opening animation finished on the spot.
void HomeManager::showStopGame(GameObject* dismis) {
    if (!dismis || paused() || transitionRunning() || type_game != TYPE_GAME::GAME) return;
    GameManager* gm = m_gameManager.Get();
    if (!gm || !gm->m_levelController || gm->myStateGame == StateGame::Win ||
        gm->myStateGame == StateGame::Lose)
        return;
    if (m_slowMotion) {
        StopCoroutine(m_slowMotion);
        m_slowMotion = {};
    }
    dismis->SetActive(true);
    TweenManager& tweens = engine().tweens();
    tweens.Kill(*dismis, true);
    if (auto* dialog = dismis->GetComponent<DialogManager>(); dialog && dialog->childDialog)
        tweens.Kill(dialog->childDialog->gameObject(), true);
    m_pausedBy = dismis;
    engine().time().timeScale = 0;
}

void HomeManager::ClosePause() {
    GameObject* panel = m_pausedBy.Get();
    const bool wasPaused = static_cast<bool>(m_pausedBy) || engine().time().timeScale == 0;
    m_pausedBy = nullptr;
    if (wasPaused) engine().time().timeScale = 1;
    if (panel && panel->activeSelf()) CloseOrHide(*panel);
}

void HomeManager::TogglePause() {
    if (paused())
        ClosePause();
    else
        showStopGame(pauseGame.Get());
}

// ------------------------------------------------- dialogs and the shop

void HomeManager::showDialog(GameObject* dialog) {
    Click();
    PushDialog(dialog);
}

void HomeManager::CloseDialog(DialogManager* dialog) {
    Click();
    if (dialog) dialog->CloseDialog();
}

void HomeManager::showLeaderBoard() {
    Click();
    if (GPSManager::IsSignedIn()) {
        GPSManager::ShowLeaderboard();
        return;
    }
    const Ref<HomeManager> self(this);
    GPSManager::SignIn([self](bool success) {
        if (!success) {
            Log::Warning("game services: the sign-in failed; the leaderboard is not shown");
            return;
        }
        if (!self || self->type_game != TYPE_GAME::HOME) return;
        GPSManager::ShowLeaderboard();
    });
}

void HomeManager::showNewSkinWinner() {
    const Ref<HomeManager> self(this);
    auto openShop = [self] {
        if (self) self->OpenShop();
    };
    if (wellPlayer && wellPlayer->gameObject().activeInHierarchy())
        wellPlayer->CloseDialog(openShop);
    else
        openShop();
}

void HomeManager::OpenShop() {
    if (!newSkin) return;
    showDialog(&newSkin->gameObject());
    newSkin->TabSelected(SkinManager::kSkinsTab);
}

void HomeManager::SelectItemSkill(SkillEmpty* empty) {
    Click();
    if (newSkin && empty) newSkin->SelectedSkillBall(empty->skillObject);
}

void HomeManager::CloseNewSkin() {
    if (type_game != TYPE_GAME::GAME || !wellPlayer) return;
    wellPlayer->gameObject().SetActive(true);
    engine().screens().Adopt(wellPlayer->gameObject());
    wellPlayer->showWinner();
}

// ------------------------------------------------ the home screen's actions

// The back key reaches the hub through the screen stack (ListenToBackKey).
void HomeManager::Update() {
    const Input& input = engine().input();
    if (input.GetPauseKeyDown() && type_game == TYPE_GAME::GAME) TogglePause();
}

void HomeManager::Music() {
    Click();
    SoundManager* player = SoundManager::Instance.Get();
    if (!player) return;
    const bool on = !player->isMusicON();
    player->setMusic(on);
    if (music && imgMusic.size() >= 2) music->sprite = imgMusic[on ? 0 : 1];
}

void HomeManager::Sound() {
    Click();
    SoundManager* player = SoundManager::Instance.Get();
    if (!player) return;
    const bool on = !player->isSoundON();
    if (sound && imgSound.size() >= 2) sound->sprite = imgSound[on ? 0 : 1];
    player->setSound(on);
}

void HomeManager::QuitGame() {
    engine().Quit();
}

void HomeManager::OpenPrivacy() {
    Click();
    if (!UtilsGame::isConnectedNetwork()) {
        if (networdConnect) PushDialog(&networdConnect->gameObject());
        return;
    }
    if (!openAddress || !openAddress(privacyPolicyUrl))
        Log::Error("the privacy policy ({}) could not be opened", privacyPolicyUrl);
}

void HomeManager::OpenTermsOfServies() {
    Click();
    if (!UtilsGame::isConnectedNetwork()) {
        if (networdConnect) PushDialog(&networdConnect->gameObject());
        return;
    }
    if (!openAddress || !openAddress(termsOfServiceUrl))
        Log::Error("the terms of service ({}) could not be opened", termsOfServiceUrl);
}

void HomeManager::AcceptTermsOfServies() {
    UtilsGame::setInstall();
    if (termsOfServies && termsOfServies->activeSelf()) CloseOrHide(*termsOfServies);
}

void HomeManager::ShowSaveFailed() {
    if (m_saveFailureShown) return;
    m_saveFailureShown = true;
    if (toastManager) toastManager->showToast(kSaveFailedMessage, 3);
}

// ------------------------------------------------------- the actions' names

void HomeManager::RegisterActions() {
    UiActions* actions = UiActions::Of(*this);
    if (!actions) return;
    auto add = [&](const char* name, std::function<void(GameObject*)> action) {
        actions->Register(name, *this, std::move(action));
    };
    add("PlayNowGame", [this](GameObject*) { PlayNowGame(); });
    add("PlayCurrentLevel", [this](GameObject*) { PlayCurrentLevel(); });
    add("BackPlayToHome", [this](GameObject* panel) { BackPlayToHome(panel); });
    add("showStopGame", [this](GameObject* panel) { showStopGame(panel); });
    add("OpenPause", [this](GameObject*) { showStopGame(pauseGame.Get()); });
    add("ClosePause", [this](GameObject*) {
        Click();
        ClosePause();
    });
    add("LoadNextLevel", [this](GameObject*) { LoadNextLevel(); });
    add("GetFreeBall_NextLevel", [this](GameObject*) { GetFreeBall_NextLevel(); });
    add("ReloadLevel", [this](GameObject*) { ReloadLevel(); });
    add("showDialog", [this](GameObject* dialog) { showDialog(dialog); });
    add("CloseDialog", [this](GameObject* dialog) {
        CloseDialog(dialog ? dialog->GetComponent<DialogManager>() : nullptr);
    });
    add("showNewSkinWinner", [this](GameObject*) { showNewSkinWinner(); });
    add("CloseNewSkin", [this](GameObject*) { CloseNewSkin(); });
    add("OpenShop", [this](GameObject*) { OpenShop(); });
    add("SelectItemSkill", [this](GameObject* cell) {
        SelectItemSkill(cell ? cell->GetComponent<SkillEmpty>() : nullptr);
    });
    add("CloseShop", [this](GameObject*) {
        Click();
        if (newSkin && newSkin->gameObject().activeSelf()) CloseOrHide(newSkin->gameObject());
        CloseNewSkin();
    });
    add("OpenQuitDialog",
        [this](GameObject*) { showDialog(quitGame ? &quitGame->gameObject() : nullptr); });
    add("Music", [this](GameObject*) { Music(); });
    add("Sound", [this](GameObject*) { Sound(); });
    add("QuitGame", [this](GameObject*) { QuitGame(); });
    add("OpenPrivacy", [this](GameObject*) { OpenPrivacy(); });
    add("OpenTermsOfServies", [this](GameObject*) { OpenTermsOfServies(); });
    add("AcceptTermsOfServies", [this](GameObject*) { AcceptTermsOfServies(); });
    add("ShowEffectSlow", [this](GameObject*) { ShowEffectSlow(); });
    add("showLeaderBoard", [this](GameObject*) { showLeaderBoard(); });
    add("ShareEatHint",
        [this](GameObject* button) { Share(button ? button : shareEathint.Get()); });
    add("OpenRate", [this](GameObject*) { OpenRate(); });
    add("LaterRate", [this](GameObject*) {
        Click();
        LaterRate();
    });
    add("RateStar", [this](GameObject* star) {
        if (RateManager* row = voteGame ? voteGame->GetComponent<RateManager>() : nullptr)
            row->ClickedStar(star);
    });
}

}  // namespace kelvadi
