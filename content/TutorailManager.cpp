/*
 * Runs a timed tip as one coroutine: wait, show the text, background and blinking arrow, wait
 * again, then deactivate the whole object. That brings on OnDisable, which ends the endless blink.
 * Unset references are skipped, so a tip may lack a part.
 */
#include "content/TutorailManager.h"

#include "platform/engine/Engine.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/UiTweens.h"

namespace kelvadi {

using namespace engine;

namespace {
constexpr float kBlinkSeconds = 0.3f;
}

void TutorailManager::Start() {
    if (m_routine) StopCoroutine(m_routine);
    m_routine = StartCoroutine(ShowTip());
}

Routine TutorailManager::ShowTip() {
    co_await WaitForSeconds{tutorailEmpty.timeStartShow};
    showTutorialSingle();
    co_await WaitForSeconds{tutorailEmpty.timeHide};
    hideTutorialSingle();
}

void TutorailManager::showTutorialSingle() {
    if (root_bg) root_bg->gameObject().SetActive(true);
    if (txt_tutorialSingle) txt_tutorialSingle->gameObject().SetActive(true);
    CanvasGroup* group = arrow.Get();
    if (!group) return;
    group->gameObject().SetActive(true);
    TweenManager& tweens = engine().tweens();
    // A blink left from an earlier call would compete with the new one for the group's alpha.
    tweens.Kill(*group);
    // A round lasts 0.9 s and ends at alpha 1, where the next one starts.
    tweens.CreateSequence()
        .Append(Fade(tweens, *group, 1, kBlinkSeconds))
        .Append(Fade(tweens, *group, 0, kBlinkSeconds))
        .Append(Fade(tweens, *group, 1, kBlinkSeconds))
        .SetLoops(-1)
        .SetTarget(*group);
}

void TutorailManager::hideTutorialSingle() {
    gameObject().SetActive(false);
}

void TutorailManager::OnDisable() {
    // Tweens outlive deactivation: the blink would run on for nobody.
    if (CanvasGroup* group = arrow.Get()) engine().tweens().Kill(*group);
}

}  // namespace kelvadi
