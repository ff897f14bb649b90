#pragma once
// The primary pointer (mouse button 0, or the first touch), the back key and
// the navigation actions of keys and game controllers (see NavigationAction).
// Backends and tests feed events in; the engine latches them once per frame
// so that every component of a frame sees the same state.
//
// A frame may hold several pointer events (a fast drag: the press, a few
// moves and the release between two frames). They are all kept, in the
// order they came, and the press and the release keep their own positions:
// a drag's origin is where the finger went down, not where it was when the
// frame began.
#include <vector>

#include "platform/core/Math.h"
#include "platform/input/NavigationAction.h"

namespace engine {

struct PointerEvent {
    enum class Kind { Down, Move, Up };
    Kind kind = Kind::Move;
    Vec2 position;  // screen pixels, as pointerPosition()

    bool operator==(const PointerEvent&) const = default;
};

class Input {
  public:
    // More events than this between two frames (a stalled frame loop): the
    // moves are merged into the last one, presses and releases are kept.
    static constexpr size_t kMaxEventsPerFrame = 256;

    // Event side, called by the window backend or by a test.
    void OnPointerDown(Vec2 screenPosition);
    void OnPointerMove(Vec2 screenPosition);
    void OnPointerUp(Vec2 screenPosition);
    // The same as OnNavigation(NavigationAction::Back).
    void OnBackKey();
    // A key or controller button meaning `action` went down. Each one counts:
    // two presses of Down between two frames move the focus twice.
    void OnNavigation(NavigationAction action);

    // Called by the engine at the start of each frame.
    void BeginFrame();

    // Query side, stable for the whole frame. Screen positions are in pixels
    // of the drawing area, origin top-left, y down.
    bool GetPointerDown() const { return m_downThisFrame; }
    bool GetPointer() const { return m_held; }
    bool GetPointerUp() const { return m_upThisFrame; }
    // Where the pointer was after the frame's last event.
    Vec2 pointerPosition() const { return m_position; }
    // Where this frame's press went down (its first, if several); meaningful
    // while GetPointerDown().
    Vec2 pointerDownPosition() const { return m_downPosition; }
    // Where this frame's release came up (its last, if several); meaningful
    // while GetPointerUp().
    Vec2 pointerUpPosition() const { return m_upPosition; }
    // Every pointer event of this frame, oldest first.
    const std::vector<PointerEvent>& pointerEvents() const { return m_events; }
    bool GetBackKeyDown() const { return GetNavigationDown(NavigationAction::Back); }
    // P or a controller's Start this frame: the play screen's pause button.
    bool GetPauseKeyDown() const { return GetNavigationDown(NavigationAction::Pause); }
    bool GetNavigationDown(NavigationAction action) const;
    // Every navigation action of this frame, oldest first.
    const std::vector<NavigationAction>& navigationEvents() const { return m_navigation; }

  private:
    void Queue(PointerEvent::Kind kind, Vec2 position);

    // Pending since the last frame.
    std::vector<PointerEvent> m_pending;
    std::vector<NavigationAction> m_pendingNavigation;
    bool m_physicalHeld = false;
    Vec2 m_pendingPosition;
    // Latched for this frame.
    std::vector<PointerEvent> m_events;
    bool m_downThisFrame = false;
    bool m_upThisFrame = false;
    bool m_held = false;
    std::vector<NavigationAction> m_navigation;
    Vec2 m_position;
    Vec2 m_downPosition;
    Vec2 m_upPosition;
};

}  // namespace engine
