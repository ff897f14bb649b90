/*
 * Moves the loading bar on a timer, not by measuring real work: Start empties the bar and begins
 * one routine, which ends by switching the scene.
 */
#include "frontend/LoadManager.h"

#include "platform/core/Random.h"
#include "platform/engine/Engine.h"
#include "services/HandleAnalytics.h"

namespace kelvadi {

using namespace engine;

void LoadManager::Start() {
    engine().SetTargetFrameRate(60);
    if (loadingSlider) {
        loadingSlider->maxValue = 100;
        loadingSlider->SetValue(0);
    }
    if (routine) StopCoroutine(routine);
    routine = StartCoroutine(Loading());
    HandleAnalytics::LogCurrentScreen("LOADING_MANAGER", "main");
}

Routine LoadManager::Loading() {
    for (;;) {
        // The count may pass 100: at 99 a step of 19 gives 118. The last wait still runs, then the
        // next pass loads the scene.
        if (loading < 100) {
            loading += static_cast<float>(Random::Range(5, 20));
            if (loadingSlider) loadingSlider->SetValue(loading);
            co_await WaitForSeconds{0.25f};
        } else {
            LoadSceneGame();
            co_return;
        }
    }
}

void LoadManager::LoadSceneGame() {
    engine().LoadScene("Main");
}

void MainMenu::SceneButton_OnClick(const std::string& sceneName) {
    engine().LoadScene(sceneName);
}

}  // namespace kelvadi
