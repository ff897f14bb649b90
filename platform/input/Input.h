#pragma once
// The primary pointer (mouse button 0, or the first touch) and the back key.
// Backends and tests feed events in; the engine latches them once per frame
// so that every component of a frame sees the same state.
#include "platform/core/Math.h"

namespace engine {

class Input {
  public:
    // Event side, called by the window backend or by a test.
    void OnPointerDown(Vec2 screenPosition);
    void OnPointerMove(Vec2 screenPosition);
    void OnPointerUp(Vec2 screenPosition);
    void OnBackKey();

    // Called by the engine at the start of each frame.
    void BeginFrame();

    // Query side, stable for the whole frame. Screen positions are in pixels
    // of the drawing area, origin top-left, y down.
    bool GetPointerDown() const { return m_downThisFrame; }
    bool GetPointer() const { return m_held; }
    bool GetPointerUp() const { return m_upThisFrame; }
    Vec2 pointerPosition() const { return m_position; }
    bool GetBackKeyDown() const { return m_backThisFrame; }

  private:
    // Pending since the last frame.
    bool m_pendingDown = false;
    bool m_pendingUp = false;
    bool m_pendingBack = false;
    bool m_physicalHeld = false;
    Vec2 m_pendingPosition;
    // Latched for this frame.
    bool m_downThisFrame = false;
    bool m_upThisFrame = false;
    bool m_held = false;
    bool m_backThisFrame = false;
    Vec2 m_position;
};

}  // namespace engine
