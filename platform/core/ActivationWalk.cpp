#include "platform/core/ActivationWalk.h"

#include <deque>
#include <vector>

#include "platform/core/ObjectWorld.h"

namespace engine {
namespace {

// Reused snapshot buffers, one per nesting depth (an OnEnable may activate
// other objects), so that activating pooled objects allocates nothing.
struct SnapshotStack {
    std::deque<std::vector<Ref<GameObject>>>
        objects;  // deque: nested walks must not move outer buffers
    std::deque<std::vector<Ref<Component>>> components;
    int depth = 0;
};

SnapshotStack& Snapshots() {
    static SnapshotStack stack;
    return stack;
}

void Collect(GameObject& o, std::vector<Ref<GameObject>>& out) {
    o.ForEachInTree([&](GameObject& x) { out.emplace_back(&x); });
}

}  // namespace

void ActivationWalk::ApplyComponent(Component& c) {
    GameObject& o = c.gameObject();
    ObjectWorld* world = o.world();
    if (!world || c.m_life.destroyed) return;
    const Ref<Component> self(&c);
    if (o.activeInHierarchy()) {
        if (!c.m_life.awoken) {
            c.m_life.awoken = true;
            c.Awake();
            if (!self || !o.activeInHierarchy()) return;
        }
        if (c.m_enabled && !c.m_life.lifecycleEnabled) {
            c.m_life.lifecycleEnabled = true;
            world->NoteEnabled(c);
            c.OnEnable();
        } else if (!c.m_enabled && c.m_life.lifecycleEnabled) {
            c.m_life.lifecycleEnabled = false;
            world->NoteEnabled(c);
            c.OnDisable();
        }
    } else {
        if (c.m_life.lifecycleEnabled) {
            c.m_life.lifecycleEnabled = false;
            world->NoteEnabled(c);
            c.OnDisable();
        }
        // Deactivating an object ends its routines; disabling only the
        // component does not (the engine convention the game relies on).
        if (self && c.m_life.routineCount > 0) world->StopRoutinesOf(c);
    }
}

void ActivationWalk::Apply(GameObject& root) {
    if (!root.world()) return;
    SnapshotStack& stack = Snapshots();
    const int depth = stack.depth++;
    if (static_cast<int>(stack.objects.size()) <= depth) {
        stack.objects.emplace_back();
        stack.components.emplace_back();
    }
    auto& objects = stack.objects[static_cast<size_t>(depth)];
    auto& components = stack.components[static_cast<size_t>(depth)];
    objects.clear();
    Collect(root, objects);

    for (size_t i = 0; i < objects.size(); ++i) {
        GameObject* o = objects[i].Get();
        if (!o) continue;
        components.clear();
        for (const auto& c : o->m_components) components.emplace_back(c.get());
        for (size_t k = 0; k < components.size(); ++k) {
            if (Component* c = components[k].Get()) ApplyComponent(*c);
        }
    }
    --stack.depth;
}

}  // namespace engine
