/*
 * Links a component to its object and, through that object, to the world, which runs its routines.
 * The per-frame callbacks here are reached when a subclass has no override of its own or calls the
 * base, and they report that to the world. Enabling goes through ActivationWalk, which decides
 * what lifecycle calls follow.
 */
#include "platform/core/Component.h"

#include "platform/core/ActivationWalk.h"
#include "platform/core/ObjectWorld.h"
#include "platform/core/Transform.h"

namespace engine {

Component::~Component() = default;

void Component::FixedUpdate() {
    if (ObjectWorld* w = m_life.gameObject ? m_life.gameObject->world() : nullptr)
        w->NoteEmptyCallback(*this, ObjectWorld::Callback::Fixed);
}

void Component::Update() {
    if (ObjectWorld* w = m_life.gameObject ? m_life.gameObject->world() : nullptr)
        w->NoteEmptyCallback(*this, ObjectWorld::Callback::Update);
}

void Component::LateUpdate() {
    if (ObjectWorld* w = m_life.gameObject ? m_life.gameObject->world() : nullptr)
        w->NoteEmptyCallback(*this, ObjectWorld::Callback::Late);
}

Transform& Component::transform() const {
    return m_life.gameObject->transform();
}

ObjectWorld& Component::world() const {
    return *m_life.gameObject->world();
}

bool Component::CompareTag(std::string_view tag) const {
    return m_life.gameObject->CompareTag(tag);
}

void Component::SetEnabled(bool value) {
    if (m_enabled == value) return;
    // Stored before the walk, as ApplyComponent compares it with lifecycleEnabled to choose
    // OnEnable or OnDisable; on an inactive object, enabling waits for the next activation.
    m_enabled = value;
    ActivationWalk::ApplyComponent(*this);
}

RoutineHandle Component::StartCoroutine(Routine routine) {
    ObjectWorld* e = m_life.gameObject->world();
    // A routine needs a running object, as with the engine convention:
    // starting one on an inactive object does nothing.
    if (!e || !m_life.gameObject->activeInHierarchy() || m_life.destroyed) return {};
    return e->StartRoutine(*this, std::move(routine));
}

void Component::StopCoroutine(RoutineHandle handle) {
    if (ObjectWorld* e = m_life.gameObject->world()) e->StopRoutine(*this, handle);
}

void Component::StopAllCoroutines() {
    // The count spares the world a call when this component has no routines.
    if (ObjectWorld* e = m_life.gameObject->world(); e && m_life.routineCount > 0)
        e->StopRoutinesOf(*this);
}

}  // namespace engine
