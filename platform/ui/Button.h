#pragma once
// A control that calls onClick when it is pressed and released over itself.
// While pressed (and the pointer is over it) it shows feedback: its target
// graphic darkens to pressedColor and it shrinks to pressedScale about its
// pivot. A button that is not interactable (its own flag, or a CanvasGroup
// above it) shows disabledColor and does not click; it still covers what
// lies below it. The colours and pressedScale are read when the feedback
// changes: a press, a release, the pointer entering or leaving, the button
// enabled, its interactable flag or a group above switched. A button loaded from a file names its
// operation in `action` instead of having listeners added from code.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/RuntimeState.h"
#include "platform/ui/Focusable.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/UiEvent.h"

namespace engine {

class CanvasGroup;
class RectTransform;

class Button final : public Component, public PointerHandler, public Focusable {
    KV_COMPONENT(Button)

  public:
    bool interactable = true;
    // Tinted as feedback; when not set, the first graphic on the object.
    Ref<Graphic> targetGraphic;
    Color normalColor = Color::White();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float pressedScale = 0.95f;

    UiEvent<> onClick;
    // What a button of an object file does: the name of a registered UI
    // action (see UiActions), called after onClick with actionArgument.
    std::string action;
    Ref<GameObject> actionArgument;

    template <typename V>
    void Reflect(V& v) {
        v("interactable", interactable);
        v("targetGraphic", targetGraphic);
        v("normalColor", normalColor);
        v("pressedColor", pressedColor);
        v("disabledColor", disabledColor);
        v("pressedScale", pressedScale);
        v("action", action);
        v("actionArgument", actionArgument);
    }

    // Its own flag, and every CanvasGroup above lets it take input.
    bool IsInteractable() const;
    bool isPressed() const { return m_pressed && m_inside; }
    // Clicks from code (a scenario test pressing a named button, a key
    // shortcut): calls onClick when the button is active and interactable.
    bool Click();

    bool CanTakeFocus() const override { return isActiveAndEnabled() && IsInteractable(); }
    bool Submit() override { return Click(); }

    unsigned HandledPointerEvents() const override { return kPress | kClick; }
    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;
    void OnPointerEnter(const PointerEventData& e) override;
    void OnPointerExit(const PointerEventData& e) override;
    void OnPointerClick(const PointerEventData& e) override;

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    Button() = default;
    Button(const Button& o);

  private:
    Graphic* Target() const;
    void ApplyFeedback();
    // What the feedback of every frame reads from the hierarchy, looked up
    // again only when the structure of the button or an ancestor changed.
    struct Lookups {
        uint64_t world = 0;
        uint64_t version = 0;
        Graphic* graphic = nullptr;  // the first on the object
        RectTransform* rect = nullptr;
        // The first CanvasGroup of the object and of each ancestor up to
        // the root canvas (enabled or not: that is read each time).
        std::vector<const CanvasGroup*> groups;
    };
    const Lookups& Looked() const;
    // What the shown feedback was made from besides the pointer's events,
    // which apply it at once: it is made again only when one may differ.
    struct Shown {
        bool taken = false;
        bool interactable = true;  // IsInteractable()
        uint64_t structureVersion = 0;
    };

    bool m_pressed = false;
    bool m_inside = false;
    mutable RuntimeState<Lookups> m_lookups;
    RuntimeState<Shown> m_shown;
};

}  // namespace engine
