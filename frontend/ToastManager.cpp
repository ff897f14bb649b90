#include "frontend/ToastManager.h"

#include "platform/ui/Typewriter.h"

namespace kelvadi {

void ToastManager::showToast(const std::string& mess, float time) {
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
