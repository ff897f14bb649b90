#include "platform/core/Component.h"

#include "platform/core/ActivationWalk.h"
#include "platform/core/Transform.h"
#include "platform/engine/Engine.h"

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const {
    return m_gameObject->transform();
}

Engine& Component::engine() const {
    return *m_gameObject->engine();
}

bool Component::CompareTag(std::string_view tag) const {
    return m_gameObject->CompareTag(tag);
}

void Component::SetEnabled(bool value) {
    if (m_enabled == value) return;
    m_enabled = value;
    ActivationWalk::ApplyComponent(*this);
}

RoutineHandle Component::StartCoroutine(Routine routine) {
    Engine* e = m_gameObject->engine();
    // A routine needs a running object, as with the engine convention:
    // starting one on an inactive object does nothing.
    if (!e || !m_gameObject->activeInHierarchy() || m_destroyed) return {};
    return e->StartRoutine(*this, std::move(routine));
}

void Component::StopCoroutine(RoutineHandle handle) {
    if (Engine* e = m_gameObject->engine()) e->StopRoutine(*this, handle);
}

void Component::StopAllCoroutines() {
    if (Engine* e = m_gameObject->engine(); e && m_routineCount > 0) e->StopRoutinesOf(*this);
}

}  // namespace engine
