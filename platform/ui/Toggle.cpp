/*
 * Keeps an on/off state and its graphic in step: clicks and Submit pass through SetIsOn, which
 * runs listeners only on a change, after the graphic is updated.
 */
#include "platform/ui/Toggle.h"

#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"

namespace engine {

void Toggle::SetIsOn(bool on) {
    const bool changed = on != m_isOn;
    SetIsOnWithoutNotify(on);
    if (changed) onValueChanged.Invoke(m_isOn);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    m_isOn = on;
    if (Graphic* g = graphic.Get()) g->SetEnabled(on);
}

bool Toggle::IsInteractable() const {
    return interactable && CanvasGroup::AllowsInteraction(gameObject());
}

void Toggle::OnPointerClick(const PointerEventData&) {
    if (IsInteractable()) SetIsOn(!m_isOn);
}

bool Toggle::Submit() {
    if (!CanTakeFocus()) return false;
    SetIsOn(!m_isOn);
    return true;
}

void Toggle::OnEnable() {
    // Reflect writes m_isOn alone, so the graphic is brought in line here, without running
    // listeners.
    SetIsOnWithoutNotify(m_isOn);
}

}  // namespace engine
