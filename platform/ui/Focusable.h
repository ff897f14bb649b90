#pragma once
// A control that keyboard and game-controller navigation can focus and press
// (a button, a toggle), next to Component and PointerHandler. The event
// system decides which control has the focus; the control says whether it
// can take it now and what pressing it does.
namespace engine {

class Focusable {
  public:
    virtual ~Focusable() = default;
    // Active, enabled and interactable (its own flag and every CanvasGroup
    // above it): a control that would not answer a click takes no focus.
    virtual bool CanTakeFocus() const = 0;
    // What a click does; false when the control refused it.
    virtual bool Submit() = 0;
};

}  // namespace engine
