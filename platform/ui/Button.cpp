#include "platform/ui/Button.h"

#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiActions.h"

namespace engine {

Button::Button(const Button& o)
    : Component(o),
      PointerHandler(o),
      Focusable(o),
      interactable(o.interactable),
      targetGraphic(o.targetGraphic),
      normalColor(o.normalColor),
      pressedColor(o.pressedColor),
      disabledColor(o.disabledColor),
      pressedScale(o.pressedScale),
      onClick(o.onClick),
      action(o.action),
      actionArgument(o.actionArgument) {}

Graphic* Button::Target() const {
    if (Graphic* g = targetGraphic.Get()) return g;
    return GetComponent<Graphic>();
}

bool Button::IsInteractable() const {
    return interactable && CanvasGroup::AllowsInteraction(gameObject());
}

bool Button::Click() {
    if (!isActiveAndEnabled() || !IsInteractable()) return false;
    onClick.Invoke();
    if (!action.empty()) {
        if (UiActions* actions = UiActions::Of(*this))
            actions->Invoke(action, actionArgument.Get());
    }
    return true;
}

void Button::OnPointerDown(const PointerEventData&) {
    m_pressed = IsInteractable();
    m_inside = true;
    ApplyFeedback();
}

void Button::OnPointerUp(const PointerEventData&) {
    m_pressed = false;
    ApplyFeedback();
}

void Button::OnPointerEnter(const PointerEventData&) {
    m_inside = true;
    ApplyFeedback();
}

void Button::OnPointerExit(const PointerEventData&) {
    m_inside = false;
    ApplyFeedback();
}

void Button::OnPointerClick(const PointerEventData&) {
    Click();
}

void Button::OnEnable() {
    ApplyFeedback();
}

void Button::OnDisable() {
    m_pressed = false;
    if (Graphic* g = Target()) g->SetTint(Color::White());
    if (auto* rt = GetComponent<RectTransform>()) rt->SetFeedbackScale(1);
}

void Button::LateUpdate() {
    ApplyFeedback();
}  // interactable may change any time

void Button::ApplyFeedback() {
    const bool enabledNow = IsInteractable();
    if (!enabledNow) m_pressed = false;
    const bool down = enabledNow && isPressed();
    if (Graphic* g = Target())
        g->SetTint(!enabledNow ? disabledColor : down ? pressedColor : normalColor);
    if (auto* rt = GetComponent<RectTransform>()) rt->SetFeedbackScale(down ? pressedScale : 1.0f);
}

}  // namespace engine
