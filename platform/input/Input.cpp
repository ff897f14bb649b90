#include "platform/input/Input.h"

#include <utility>

namespace engine {

void Input::Queue(PointerEvent::Kind kind, Vec2 position) {
    m_pendingPosition = position;
    if (kind == PointerEvent::Kind::Move && m_pending.size() >= kMaxEventsPerFrame &&
        m_pending.back().kind == PointerEvent::Kind::Move) {
        m_pending.back().position = position;
        return;
    }
    m_pending.push_back({kind, position});
}

void Input::OnPointerDown(Vec2 p) {
    m_physicalHeld = true;
    Queue(PointerEvent::Kind::Down, p);
}

void Input::OnPointerMove(Vec2 p) {
    Queue(PointerEvent::Kind::Move, p);
}

void Input::OnPointerUp(Vec2 p) {
    m_physicalHeld = false;
    Queue(PointerEvent::Kind::Up, p);
}

void Input::OnKeyDown(Key key) {
    m_pendingKeys |= Bit(key);
}

void Input::BeginFrame() {
    // The two lists trade places, so that after the first frames no frame
    // allocates.
    m_events.clear();
    std::swap(m_events, m_pending);

    // A press and a release between two frames are both reported: a quick tap
    // must not be lost.
    m_downThisFrame = m_upThisFrame = false;
    for (const PointerEvent& e : m_events) {
        if (e.kind == PointerEvent::Kind::Down && !m_downThisFrame) {
            m_downThisFrame = true;
            m_downPosition = e.position;
        } else if (e.kind == PointerEvent::Kind::Up) {
            m_upThisFrame = true;
            m_upPosition = e.position;
        }
    }
    m_held = m_physicalHeld && !(m_downThisFrame && m_upThisFrame);
    m_keysThisFrame = m_pendingKeys;
    m_position = m_pendingPosition;
    m_pendingKeys = 0;
}

}  // namespace engine
