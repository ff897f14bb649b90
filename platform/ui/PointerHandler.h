#pragma once
// What the event system tells the components that take the pointer. A
// component that implements PointerHandler (next to Component) and says
// which events it handles receives them when the pointer hits its object or
// something below it: the nearest such component above the hit object gets
// each kind of event.
//
// A press goes to the nearest Press or Click handler; its release goes back
// to it, and a click follows when the pointer is released over that same
// handler's object. A drag goes to the nearest Drag handler once the pointer
// moved past the drag threshold; when that is another component than the
// pressed one, the press is cancelled (released without a click), so a drag
// that starts on a button in a list scrolls the list.
#include "platform/core/Math.h"

namespace engine {

class Canvas;
class GameObject;

struct PointerEventData {
    Vec2 screenPosition;  // pixels of the game viewport, origin top-left
    Vec2 position;        // canvas units
    Vec2 pressPosition;   // canvas units, where the press began
    Vec2 delta;           // canvas units moved since the previous frame
    Canvas* canvas = nullptr;
    GameObject* hitObject = nullptr;  // what the pointer is over now (may be null)
};

class PointerHandler {
  public:
    enum Events : unsigned { kPress = 1u << 0, kClick = 1u << 1, kDrag = 1u << 2 };

    virtual ~PointerHandler() = default;
    virtual unsigned HandledPointerEvents() const = 0;

    virtual void OnPointerDown(const PointerEventData&) {}
    virtual void OnPointerUp(const PointerEventData&) {}
    // While pressed: the pointer left or came back over the pressed object.
    virtual void OnPointerExit(const PointerEventData&) {}
    virtual void OnPointerEnter(const PointerEventData&) {}
    virtual void OnPointerClick(const PointerEventData&) {}
    // Drag handlers: at the press (stop any motion), then the drag.
    virtual void OnInitializePotentialDrag(const PointerEventData&) {}
    virtual void OnBeginDrag(const PointerEventData&) {}
    virtual void OnDrag(const PointerEventData&) {}
    virtual void OnEndDrag(const PointerEventData&) {}
    // False: the drag begins at the first movement (a slider's handle).
    virtual bool UsesDragThreshold() const { return true; }
};

}  // namespace engine
