#include "platform/ui/LayoutMark.h"

#include "platform/core/ObjectWorld.h"
#include "platform/core/Transform.h"

namespace engine {

void LayoutMark::Take(const ObjectWorld& world, const Transform* a, const Transform* b) {
    m_a = a;
    m_b = b;
    m_structureVersion = world.structureVersion();
    m_round = world.layoutRound();
    m_taken = true;
}

bool LayoutMark::Quiet(const Transform* t, uint32_t round) {
    if (!t) return true;
    if (!t->layoutWatched()) return false;
    // Above the root canvas nothing is watched, and nothing there moves the
    // canvas's own space.
    for (; t && t->layoutWatched(); t = t->parent())
        if (t->layoutNotedRound() >= round) return false;
    return true;
}

bool LayoutMark::Holds(const ObjectWorld& world, const Transform* a, const Transform* b) const {
    // A destroyed or reparented element changes the structure, so the
    // pointers name the same live objects while the version stays.
    return m_taken && a == m_a && b == m_b && world.structureVersion() == m_structureVersion &&
           Quiet(a, m_round) && Quiet(b, m_round);
}

}  // namespace engine
