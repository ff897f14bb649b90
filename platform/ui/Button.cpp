/*
 * Turns pointer events into a pressed look and clicks. The handlers record whether the pointer is
 * down and inside, then ApplyFeedback derives tint and scale from that and from IsInteractable.
 * LateUpdate catches changes that arrive without an event, such as a switched group. The graphic,
 * rect and groups these steps need come from Looked, which caches them against the world's
 * structure version.
 */
#include "platform/ui/Button.h"

#include "platform/core/GameObject.h"
#include "platform/core/ObjectWorld.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiActions.h"

namespace engine {

// Leaves out the press state, the lookups and the shown feedback: a copy starts unpressed and must
// look up its own components, not those of the source.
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

const Button::Lookups& Button::Looked() const {
    Lookups& l = m_lookups;
    const ObjectWorld* w = gameObject().world();
    if (!w) {
        // A template: nothing is cached for it.
        l = {};
        l.graphic = GetComponent<Graphic>();
        l.rect = GetComponent<RectTransform>();
        for (const GameObject* o = &gameObject(); o; o = o->parent()) {
            if (const auto* g = o->GetComponent<CanvasGroup>()) l.groups.push_back(g);
            if (const Canvas* c = o->GetComponent<Canvas>(); c && c->isRootCanvas()) break;
        }
        return l;
    }
    // Both numbers must match, since the version alone could coincide with that of another world.
    if (l.world == w->serial() && l.version == w->structureVersion()) return l;
    l.graphic = GetComponent<Graphic>();
    l.rect = GetComponent<RectTransform>();
    l.groups.clear();
    bool inCanvas = true;
    for (const GameObject* o = &gameObject(); o; o = o->parent()) {
        // A component added, removed or enabled here, or the object moved,
        // changes the answer.
        ObjectWorld::WatchStructure(*o, false);
        // Groups stop counting at the root canvas, but the walk goes on so that the ancestors
        // above it are watched too; moving one of them can change the answer.
        if (!inCanvas) continue;
        if (const auto* g = o->GetComponent<CanvasGroup>()) l.groups.push_back(g);
        if (const Canvas* c = o->GetComponent<Canvas>(); c && c->isRootCanvas()) inCanvas = false;
    }
    l.world = w->serial();
    l.version = w->structureVersion();
    return l;
}

Graphic* Button::Target() const {
    if (Graphic* g = targetGraphic.Get()) return g;
    return Looked().graphic;
}

// The enabled state is tested here because the cached list also holds disabled groups, which do
// not block input.
bool Button::IsInteractable() const {
    if (!interactable) return false;
    for (const CanvasGroup* g : Looked().groups)
        if (g->enabled() && !g->interactable()) return false;
    return true;
}

// Returns true once the button accepts the click, even when nothing listens or no UiActions is
// found for the action.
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
    // A press on a blocked button is not remembered, so unblocking it while the pointer is held
    // does not make it look pressed.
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
    // m_pressed stays set, so sliding off the button restores the normal look and sliding back on
    // shows it pressed again.
    m_inside = false;
    ApplyFeedback();
}

void Button::OnPointerClick(const PointerEventData&) {
    Click();
}

void Button::OnEnable() {
    ApplyFeedback();
}

// Puts the graphic back to white and full size, not to normalColor, so no feedback lingers while
// the button is off; OnEnable applies the proper look again.
void Button::OnDisable() {
    m_pressed = false;
    if (Graphic* g = Target()) g->SetTint(Color::White());
    if (auto* rt = GetComponent<RectTransform>()) rt->SetFeedbackScale(1);
}

void Button::LateUpdate() {
    // interactable and the groups above may switch at any time: the looked-up
    // groups are read again (a change of the hierarchy looks them up anew),
    // and the feedback is made again only when the answer differs.
    const Shown& s = m_shown;
    if (s.taken && s.structureVersion == world().structureVersion() &&
        s.interactable == IsInteractable())
        return;
    ApplyFeedback();
}

void Button::ApplyFeedback() {
    const bool enabledNow = IsInteractable();
    // Dropping the press here means a button blocked while held stays unpressed after it is
    // unblocked, until the next pointer down.
    if (!enabledNow) m_pressed = false;
    const bool down = enabledNow && isPressed();
    if (Graphic* g = Target())
        g->SetTint(!enabledNow ? disabledColor : down ? pressedColor : normalColor);
    if (RectTransform* rt = Looked().rect) rt->SetFeedbackScale(down ? pressedScale : 1.0f);
    // What the shown feedback was made from.
    if (const ObjectWorld* w = gameObject().world()) {
        m_shown.taken = true;
        m_shown.interactable = enabledNow;
        m_shown.structureVersion = w->structureVersion();
    }
}

}  // namespace engine
