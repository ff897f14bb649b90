#include "frontend/ToastManager.h"

#include <cmath>

#include "platform/core/Log.h"
#include "platform/ui/Typewriter.h"

namespace kelvadi {

void ToastManager::showToast(const std::string& mess, float time) {
    if (!std::isfinite(time) || time < 0) {
        // A timer that never fires would leave the message up for good.
        engine::Log::Error("showToast: \"{}\" for {} s: the time must be 0 or more", mess, time);
        time = 0;
    }
    gameObject().SetActive(true);
    if (engine::Text* label = txt_messenge.Get()) {
        auto* typewriter = label->GetComponent<engine::Typewriter>();
        if (!typewriter) {
            typewriter = &label->gameObject().AddComponent<engine::Typewriter>();
            typewriter->text = label;
        }
        typewriter->charactersPerSecond = kCharactersPerSecond;
        typewriter->Play(mess);
    }
    if (m_timer.hide) StopCoroutine(m_timer.hide);
    m_timer.hide = StartCoroutine(HideAfter(time));
    // Under a hidden screen no timer can run: the toast would show, and stay,
    // once the screen came back. Nobody sees it now, so it goes now.
    if (!m_timer.hide) gameObject().SetActive(false);
}

engine::Routine ToastManager::HideAfter(float time) {
    co_await engine::WaitForSeconds{time};
    m_timer.hide = {};
    gameObject().SetActive(false);
}

void ToastManager::OnDisable() {
    // Deactivation stops the timer with every other routine of the object.
    m_timer.hide = {};
}

}  // namespace kelvadi
