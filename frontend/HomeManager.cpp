#include "frontend/HomeManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "data/UserEmpty.h"
#include "data/UtilsGame.h"
#include "frontend/SoundManager.h"
#include "gameplay/BallController.h"
#include "gameplay/GameManager.h"
#include "platform/core/Transform.h"
#include "platform/engine/Engine.h"
#include "platform/resources/Resources.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/UiTweens.h"

namespace kelvadi {

using namespace engine;

std::string HomeManager::TwoDigits(int value) {
    return fmt::format("{:02d}", value);
}

void HomeManager::Awake() {
    engine().SetTargetFrameRate(60);
    InstanceHome = this;
    RegisterActions();
    RegisterHintAndSkipActions();
}

void HomeManager::RegisterActions() {}

void HomeManager::Start() {
    UserEmpty::InitLoadLevel();
    // The level the controller loaded while the scene woke is not the
    // player's choice: it goes, and play starts from the chosen level.
    if (m_gameManager) {
        m_gameManager->DestroyLevel();
        m_gameManager->gameObject().SetActive(false);
    }
    if (verdictPanel) verdictPanel->SetActive(false);
    if (SoundManager* sound = SoundManager::Instance.Get(); sound && sound->isSoundON())
        sound->PlayMusic();
    if (autoPlayLevel > 0 || autoPlayLevel == kHighestUnlocked) {
        UserEmpty::levelSelect = autoPlayLevel > 0 ? autoPlayLevel : HighestPlayableLevel();
        PlayNowGame();
    }
}

int HomeManager::HighestPlayableLevel() const {
    // A damaged or hand-edited save may name any number; more levels may be
    // unlocked than this build ships.
    int level = std::clamp(UtilsGame::GetLevelAllUnlocked(), 1, UserEmpty::maxLevel);
    const Resources* resources = engine().resources();
    if (!resources) return level;
    std::error_code error;
    while (level > 1 && !std::filesystem::exists(
                            resources->PathOf("Levels/Level_" + std::to_string(level)), error))
        --level;
    return level;
}

// -------------------------------------------------------------------- HUD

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

// ------------------------------------------------------------------- flow

void HomeManager::PlayNowGame() {
    if (SoundManager* sound = SoundManager::Instance.Get()) sound->PlaySound(SoundManager::CLICK);
    type_game = TYPE_GAME::GAME;
    UpdateLevelGame(UserEmpty::levelSelect);
    if (verdictPanel) verdictPanel->SetActive(false);
    if (gamePlayCanvas) {
        gamePlayCanvas->alpha = 1;
        gamePlayCanvas->interactable = true;
        gamePlayCanvas->blocksRaycasts = true;
    }
    if (m_gameManager) m_gameManager->gameObject().SetActive(true);
}

void HomeManager::RestartPlay(const std::function<void()>& before) {
    GameManager* gm = m_gameManager.Get();
    if (!gm) return;
    if (before) before();
    gm->gameObject().SetActive(false);
    gm->myStateGame = StateGame::None;
    gm->numberBall_Current = 0;
    if (verdictPanel) verdictPanel->SetActive(false);
    if (CanvasGroup* canvas = gamePlayCanvas.Get()) {
        canvas->alpha = 0;
        canvas->interactable = false;
        canvas->blocksRaycasts = false;
        gm->gameObject().SetActive(true);
        UpdateLevelGame(UserEmpty::levelSelect);
        const Ref<CanvasGroup> group(canvas);
        Fade(engine().tweens(), *canvas, 1, 0.3f).OnComplete([group] {
            if (!group) return;
            group->interactable = true;
            group->blocksRaycasts = true;
        });
    } else {
        gm->gameObject().SetActive(true);
        UpdateLevelGame(UserEmpty::levelSelect);
    }
    // A ball of the old level still in the scene goes back to the pool.
    std::vector<GameObject*> balls;
    engine().FindGameObjectsWithTag("Ball", balls);
    for (GameObject* ball : balls) ball->SetActive(false);
}

void HomeManager::ReloadLevel() {
    RestartPlay({});
}

void HomeManager::LoadNextLevel() {
    // There is no level after the last one: stay on it.
    if (UserEmpty::levelSelect < UserEmpty::maxLevel) ++UserEmpty::levelSelect;
    RestartPlay({});
}

void HomeManager::CloseResults(std::function<void()> onClosed) {
    if (verdictPanel) verdictPanel->SetActive(false);
    if (onClosed) onClosed();
}

void HomeManager::ShowVerdict(const std::string& message) {
    if (txt_verdict) txt_verdict->text = message;
    if (verdictPanel) verdictPanel->SetActive(true);
}

void HomeManager::Win_Scene() {
    GameManager* gm = m_gameManager.Get();
    const int stars = gm ? std::clamp(gm->numberStar_Current, 0, 3) : 0;
    // Until the results screen exists, the win is booked here: best stars,
    // points for new stars, the next level opened.
    UtilsGame::ApplyWinResult(UserEmpty::levelSelect, stars);
    ShowVerdict(fmt::format("Level {} complete!  Stars: {}", UserEmpty::levelSelect, stars));
    if (gm) {
        if (gm->objOverLayCanvas) gm->objOverLayCanvas->SetActive(false);
        if (gm->m_levelController) gm->DestroyLevelAtEndOfFrame();
    }
}

void HomeManager::Lose_Scene() {
    GameManager* gm = m_gameManager.Get();
    if (gm) gm->SetNumber_Lose(gm->Number_Lose() + 1);
    ShowVerdict(fmt::format("Out of balls on level {}", UserEmpty::levelSelect));
    if (gm) {
        if (gm->objOverLayCanvas) gm->objOverLayCanvas->SetActive(false);
        if (gm->m_levelController) gm->DestroyLevelAtEndOfFrame();
    }
}

void HomeManager::ShowLevelProblem(const std::string& message) {
    ShowVerdict(message);
}

// Filled in as the screens arrive.
void HomeManager::Update() {}
void HomeManager::BackPlayToHome(GameObject*) {}
void HomeManager::showStopGame(GameObject* dismis) {
    if (dismis) dismis->SetActive(true);
}
void HomeManager::GetFreeBall_NextLevel() {}
void HomeManager::ShowEffectSlow() {}
void HomeManager::showDialog(GameObject*) {}
void HomeManager::CloseDialog(DialogManager*) {}
void HomeManager::showNewSkinWinner() {}
void HomeManager::CloseNewSkin() {}
void HomeManager::Music() {}
void HomeManager::Sound() {}
void HomeManager::QuitGame() {}
void HomeManager::OpenPrivacy() {}
void HomeManager::OpenTermsOfServies() {}
void HomeManager::AcceptTermsOfServies() {}

}  // namespace kelvadi
