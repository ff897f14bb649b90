#pragma once
// Which controls keyboard and controller navigation can reach, and where a
// navigation action takes the focus (the event system holds the focus; this
// is its geometry).
//
// Reachable: every control of the UI that can take the focus (see Focusable),
// shown (active, group alpha above zero, not clipped away by a mask) and
// under no group that refuses input, within the topmost scope only. A scope
// is the outermost enabled CanvasGroup above a control inside its root
// canvas, or the root canvas itself for a control under no group; the topmost
// is the scope of the last such control in drawing order. So a dialog drawn
// over a screen keeps the focus to itself, and a screen the screen stack has
// covered (its root group made non-interactable) is out of reach.
//
// A control scrolled out of a scroll view's viewport stays reachable: the
// event system scrolls it into view when it takes the focus.
//
// Tab order is drawing order (the order of the data file), wrapping round.
// An arrow goes to the nearest control whose centre lies that way, counting
// sideways distance twice as much as distance along the arrow; with nothing
// that way the focus stays.
#include <vector>

#include "platform/input/NavigationAction.h"
#include "platform/ui/UiRect.h"

namespace engine {

class Component;
class Focusable;
class GameObject;
class ObjectWorld;
class ScrollRect;

struct FocusCandidate {
    Component* control = nullptr;
    Focusable* focusable = nullptr;
    UiRect bounds;  // canvas units of its root canvas
};

class FocusNavigator {
  public:
    // The reachable controls, in tab order (cleared first).
    static void Collect(const ObjectWorld& world, std::vector<FocusCandidate>& out);
    // Where `action` takes the focus from candidate `from` (-1: none yet, which
    // goes to the first control, or the last for Previous). -1 when the focus
    // stays; Submit, Back and Pause move nothing.
    static int Step(const std::vector<FocusCandidate>& candidates, int from,
                    NavigationAction action);
    // The candidate nearest `point`, or -1 when there are none.
    static int Nearest(const std::vector<FocusCandidate>& candidates, Vec2 point);
    // The nearest enabled scroll view above a control, or nullptr.
    static ScrollRect* ScrollViewOf(const GameObject& control);
};

}  // namespace engine
