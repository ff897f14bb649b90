#include "platform/input/Input.h"

namespace engine {

void Input::OnPointerDown(Vec2 p) {
    m_pendingDown = true;
    m_physicalHeld = true;
    m_pendingPosition = p;
}

void Input::OnPointerMove(Vec2 p) {
    m_pendingPosition = p;
}

void Input::OnPointerUp(Vec2 p) {
    m_pendingUp = true;
    m_physicalHeld = false;
    m_pendingPosition = p;
}

void Input::OnBackKey() {
    m_pendingBack = true;
}

void Input::BeginFrame() {
    // A press and a release between two frames are both reported: a quick tap
    // must not be lost.
    m_downThisFrame = m_pendingDown;
    m_upThisFrame = m_pendingUp;
    m_held = m_physicalHeld || (m_pendingDown && !m_pendingUp);
    if (m_pendingDown && m_pendingUp) m_held = false;
    m_backThisFrame = m_pendingBack;
    m_position = m_pendingPosition;
    m_pendingDown = m_pendingUp = m_pendingBack = false;
}

}  // namespace engine
