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

void Input::OnBackKey() {
    OnNavigation(NavigationAction::Back);
}

void Input::OnNavigation(NavigationAction action) {
    // A stalled frame loop with a key held on auto-repeat: the surplus is
    // dropped rather than replayed as a burst of moves.
    if (m_pendingNavigation.size() < kMaxEventsPerFrame) m_pendingNavigation.push_back(action);
}

bool Input::GetNavigationDown(NavigationAction action) const {
    for (NavigationAction a : m_navigation)
        if (a == action) return true;
    return false;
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
    m_navigation.clear();
    std::swap(m_navigation, m_pendingNavigation);
    m_position = m_pendingPosition;
}

}  // namespace engine
