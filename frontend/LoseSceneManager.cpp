#include "frontend/LoseSceneManager.h"

#include "data/UserEmpty.h"
#include "frontend/HomeManager.h"
#include "platform/engine/Engine.h"
#include "services/HandleAnalytics.h"

namespace kelvadi {

using namespace engine;

namespace {
void SetActiveIfSet(const Ref<GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}
}  // namespace

void LoseSceneManager::OnEnable() {
    // Exactly one help button: a hint the player owns, else a skip, else
    // the offer of a hint.
    const bool hasHint = UserEmpty::Hint >= 1;
    const bool hasSkip = !hasHint && UserEmpty::Skip >= 1;
    if (!btn_hint.empty()) SetActiveIfSet(btn_hint[0], hasHint);
    if (btn_hint.size() > 1) SetActiveIfSet(btn_hint[1], !hasHint && !hasSkip);
    SetActiveIfSet(btn_skip, hasSkip);

    SetActiveIfSet(buttonAfter, false);
    if (txtNumber_Count_Down) txtNumber_Count_Down->text.clear();
    TimeCountDown();
    HandleAnalytics::LogEventParameter("LEVEL_" + HomeManager::TwoDigits(UserEmpty::levelSelect),
                                       "LOSE", 0);
}

void LoseSceneManager::OnDisable() {
    // Deactivation has stopped the routine with every other of the object.
    m_delay.routine = {};
}

void LoseSceneManager::TimeCountDown() {
    if (m_delay.routine) StopCoroutine(m_delay.routine);
    m_delay.routine = StartCoroutine(HoldButtonsBack());
}

Routine LoseSceneManager::HoldButtonsBack() {
    // A loss in the middle of a slow motion: the second is a normal one.
    engine().time().timeScale = 1;
    if (HomeManager* home = HomeManager::InstanceHome.Get()) home->SetActive_Text_Lose_Scene();
    co_await WaitForSeconds{kHoldSeconds};
    m_delay.routine = {};
    SetActiveIfSet(buttonAfter, true);
    if (HomeManager* home = HomeManager::InstanceHome.Get()) home->Disable_Text_Lose_Scene();
}

}  // namespace kelvadi
