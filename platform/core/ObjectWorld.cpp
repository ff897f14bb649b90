/*
 * Owns the trees of game objects and carries them from creation to destruction, along with the
 * coroutines their components start and the list the frame callbacks are walked by. New objects,
 * made plain or copied from an original, are registered, attached to a parent or the roots, and
 * only then activated. Destruction is normally two steps: Destroy queues a weak reference, and
 * FlushDestroyed later runs the callbacks and frees the memory. Callbacks may create, destroy or
 * stop things in the middle of a walk, so slots and routine entries are emptied in place and
 * removed later, and pointers are looked up again after a callback.
 */
#include "platform/core/ObjectWorld.h"

#include <algorithm>
#include <atomic>
#include <iterator>

#include "platform/core/ActivationWalk.h"
#include "platform/core/Log.h"
#include "platform/core/ReferenceMap.h"
#include "platform/core/Transform.h"

namespace engine {

// Section index: objects, destruction, routines, frame pieces, subsystems.

ObjectWorld::ObjectWorld() {
    static std::atomic<uint64_t> worlds{0};  // solver workers make worlds on threads
    // The increment is atomic and comes before the read, so two worlds made at once get different
    // serials, and 0 is never given out.
    m_serial = ++worlds;
}

ObjectWorld::~ObjectWorld() {
    DestroyAllObjects();
}

// Roots go last to first. The loop tests the list afresh each time, so a root that a callback adds
// during teardown is destroyed too.
void ObjectWorld::DestroyAllObjects() {
    // Coroutine frames go first, while their owners still exist, because destroying a frame runs
    // the destructors of its locals.
    for (auto& e : m_routines)
        if (e.handle) e.handle.destroy();
    m_routines.clear();
    while (!m_roots.empty()) {
        // The root leaves the list before its callbacks run, so this local is its only owner and
        // frees it at the end of the pass.
        std::unique_ptr<GameObject> last = std::move(m_roots.back());
        m_roots.pop_back();
        DestroyTree(*last);
    }
}

// ---------------------------------------------------------------- objects

void ObjectWorld::WatchStructure(const GameObject& object, bool children) {
    // Bits are only added: watching with children false does not end an earlier watch on the
    // children.
    object.m_watched |= kWatchSelf | (children ? kWatchChildren : 0);
}

// Gives a component its place in the frame list, with a flag byte at the same index in
// m_updateFlags. In that byte a callback's bit means the callback is known to be empty, so a set
// bit lets a walk skip the component.
void ObjectWorld::Register(Component& c) {
    NoteChangeOf(c.gameObject());
    // Only what overrides a frame callback takes a slot: most components
    // (transforms, colliders, images, texts) have none, and the frame walks
    // would otherwise pass over all of them three times a frame.
    const uint8_t overrides = c.OverriddenFrameCallbacks();
    if (overrides == 0) {
        // An index of -1 marks a component without a slot; NoteEnabled, NoteEmptyCallback and
        // Unregister all test for it.
        c.m_life.updateIndex = -1;
        return;
    }
    // A callback the type does not override is known to be empty from the
    // start, except that Start runs from the first Fixed or Update walk that
    // reaches the component: a type with a Start keeps both walks, and one
    // with a LateUpdate the Update walk (LateUpdate waits for Start).
    uint8_t flags = c.m_life.lifecycleEnabled ? kSlotEnabled : 0;
    const bool hasStart = overrides & Component::kStartCallback;
    const bool hasLate = overrides & Component::kLateUpdateCallback;
    // For example, a type with only Update gets the Fixed and Late bits, one with only LateUpdate
    // gets just Fixed, and one with only Start gets just Late.
    if (!(overrides & Component::kFixedUpdateCallback) && !hasStart)
        flags |= static_cast<uint8_t>(Callback::Fixed);
    if (!(overrides & Component::kUpdateCallback) && !hasStart && !hasLate)
        flags |= static_cast<uint8_t>(Callback::Update);
    if (!(overrides & Component::kLateUpdateCallback))
        flags |= static_cast<uint8_t>(Callback::Late);
    c.m_life.updateIndex = static_cast<int>(m_updateList.size());
    m_updateList.push_back(&c);
    m_updateFlags.push_back(flags);
}

void ObjectWorld::NoteEnabled(const Component& c) {
    NoteChangeOf(c.gameObject());
    const int i = c.m_life.updateIndex;
    // The slot must still hold this very component, or the flags of another one would be changed.
    if (i < 0 || i >= static_cast<int>(m_updateList.size()) ||
        m_updateList[static_cast<size_t>(i)] != &c)
        return;
    uint8_t& f = m_updateFlags[static_cast<size_t>(i)];
    // Only the enabled bit changes; what is known about empty callbacks outlives being disabled
    // and enabled again.
    f = c.m_life.lifecycleEnabled ? (f | kSlotEnabled) : (f & ~kSlotEnabled);
}

void ObjectWorld::NoteEmptyCallback(const Component& c, Callback callback) {
    const int i = c.m_life.updateIndex;
    if (i < 0 || i >= static_cast<int>(m_updateList.size()) ||
        m_updateList[static_cast<size_t>(i)] != &c)
        return;
    m_updateFlags[static_cast<size_t>(i)] |= static_cast<uint8_t>(callback);
}

void ObjectWorld::Unregister(Component& c) {
    NoteChangeOf(c.gameObject());
    if (c.m_life.updateIndex >= 0 && c.m_life.updateIndex < static_cast<int>(m_updateList.size()) &&
        m_updateList[static_cast<size_t>(c.m_life.updateIndex)] == &c) {
        // The slot is emptied rather than erased, so the indices of the other components stay
        // right, even for a walk in progress. CompactUpdateList closes the holes later.
        m_updateList[static_cast<size_t>(c.m_life.updateIndex)] = nullptr;
        m_updateFlags[static_cast<size_t>(c.m_life.updateIndex)] = 0;
        m_updateListHasHoles = true;
    }
    c.m_life.updateIndex = -1;
}

// Closes the holes and keeps the order: slots A, empty, B become A, B, and B's index goes from 2
// to 1. Indices change here, so no walk may be holding one across this call.
void ObjectWorld::CompactUpdateList() {
    if (!m_updateListHasHoles) return;
    size_t w = 0;
    for (size_t r = 0; r < m_updateList.size(); ++r) {
        if (Component* c = m_updateList[r]) {
            c->m_life.updateIndex = static_cast<int>(w);
            m_updateFlags[w] = m_updateFlags[r];
            m_updateList[w++] = c;
        }
    }
    m_updateList.resize(w);
    m_updateFlags.resize(w);
    m_updateListHasHoles = false;
}

// Takes ownership; the object joins the end of the root list.
void ObjectWorld::AdoptRoot(std::unique_ptr<GameObject> object) {
    object->m_parent = nullptr;
    m_roots.push_back(std::move(object));
}

// Hands ownership to the caller, or returns null when the owner's list does not hold the object,
// as for a root that DestroyAllObjects has already taken out. The object's m_parent is left as it
// was.
std::unique_ptr<GameObject> ObjectWorld::DetachFromOwner(GameObject& object) {
    auto& list = object.m_parent ? object.m_parent->m_children : m_roots;
    // From the back: what goes is mostly what came last (a level, a pool's
    // copies), and a long list of children is otherwise walked for each.
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        if (it->get() == &object) {
            std::unique_ptr<GameObject> owned = std::move(*it);
            // A reverse iterator's base is one element further on, so stepping once before taking
            // it names the element just found.
            list.erase(std::next(it).base());
            return owned;
        }
    }
    return nullptr;
}

GameObject& ObjectWorld::CreateGameObject(std::string name, Transform* parent) {
    auto owned = std::make_unique<GameObject>(std::move(name));
    GameObject& o = *owned;
    o.m_world = this;
    Register(o.transform());
    // A parent from another world is ignored and the object becomes a root of this one.
    if (parent && parent->gameObject().world() == this) {
        o.m_parent = &parent->gameObject();
        parent->gameObject().m_children.push_back(std::move(owned));
    } else {
        AdoptRoot(std::move(owned));
    }
    NoteChangeOf(o);
    ActivationWalk::Apply(o);
    return o;
}

// Copies the object and its subtree without running activation or registering anything. Each
// original is paired with its copy in the map, and the cloned components are collected for
// Instantiate to remap. Destroyed components and children waiting for destruction are left out.
std::unique_ptr<GameObject> ObjectWorld::CopyTree(const GameObject& original, ReferenceMap& map,
                                                  std::vector<Component*>& copies) {
    auto copy = std::make_unique<GameObject>(original.name());
    copy->m_tag = original.m_tag;
    copy->m_layer = original.m_layer;
    copy->m_activeSelf = original.m_activeSelf;
    map.Add(original, *copy);
    // The copy made its own transform: copy the pose into it.
    const Transform& ot = original.transform();
    Transform& ct = copy->transform();
    ct.SetLocalPosition(ot.localPosition());
    ct.SetLocalRotation(ot.localRotation());
    ct.SetLocalScale(ot.localScale());
    map.Add(ot, ct);
    for (const auto& c : original.m_components) {
        if (c.get() == &ot || c->m_life.destroyed) continue;
        std::unique_ptr<Component> clone = c->Clone();
        // The clone must point at the new object instead of the one it was cloned from.
        clone->m_life.gameObject = copy.get();
        map.Add(*c, *clone);
        copies.push_back(clone.get());
        copy->m_components.push_back(std::move(clone));
    }
    for (const auto& child : original.m_children) {
        if (child->m_destroyPending) continue;
        std::unique_ptr<GameObject> childCopy = CopyTree(*child, map, copies);
        childCopy->m_parent = copy.get();
        copy->m_children.push_back(std::move(childCopy));
    }
    return copy;
}

GameObject& ObjectWorld::Instantiate(const GameObject& original, InstantiateOptions options) {
    ReferenceMap map;
    std::vector<Component*> copies;
    std::unique_ptr<GameObject> root = CopyTree(original, map, copies);
    // Remapping waits until the whole tree is copied, since a component may refer to an object
    // that comes later in the tree and has no map entry before then.
    for (Component* c : copies) c->RemapReferences(map);
    root->SetName(original.name() + "(Clone)");
    // Only the root's own active flag is overridden; the children keep the flags copied from their
    // originals.
    root->m_activeSelf = options.startInactive ? false : original.activeSelf();

    // Bring the tree to life: set the world, parents, register components.
    GameObject& ref = *root;
    ref.ForEachInTree([&](GameObject& o) {
        o.m_world = this;
        for (auto& c : o.m_components) Register(*c);
    });
    if (options.parent && options.parent->gameObject().world() == this) {
        ref.m_parent = &options.parent->gameObject();
        options.parent->gameObject().m_children.push_back(std::move(root));
    } else {
        AdoptRoot(std::move(root));
    }
    NoteChangeOf(ref);
    // Activation comes last, when every object in the tree has its world and parent and the
    // components are registered.
    ActivationWalk::Apply(ref);
    return ref;
}

void ObjectWorld::DontDestroyOnLoad(GameObject& object) {
    // The mark goes on the topmost ancestor, because DestroySceneObjects looks at roots only; the
    // whole tree around the object is kept with it.
    GameObject* root = &object;
    while (root->m_parent) root = root->m_parent;
    root->m_dontDestroyOnLoad = true;
}

GameObject* ObjectWorld::FindWithTag(std::string_view tag) const {
    GameObject* found = nullptr;
    ForEachObject([&](GameObject& o) {
        // The walk does not stop at a match, so the test on found is what keeps the first one.
        if (!found && o.CompareTag(tag) && o.activeInHierarchy() && !o.m_destroyPending) found = &o;
    });
    return found;
}

void ObjectWorld::FindGameObjectsWithTag(std::string_view tag,
                                         std::vector<GameObject*>& out) const {
    ForEachObject([&](GameObject& o) {
        // An object queued for destruction is still listed until it is flushed, unlike in
        // FindWithTag.
        if (o.CompareTag(tag) && o.activeInHierarchy()) out.push_back(&o);
    });
}

int ObjectWorld::CountActiveWithTag(std::string_view tag) const {
    int n = 0;
    ForEachObject(
        [&](GameObject& o) { n += (o.CompareTag(tag) && o.activeInHierarchy()) ? 1 : 0; });
    return n;
}

GameObject* ObjectWorld::Find(std::string_view name) const {
    GameObject* found = nullptr;
    ForEachObject([&](GameObject& o) {
        if (!found && o.name() == name && o.activeInHierarchy()) found = &o;
    });
    return found;
}

// ------------------------------------------------------------ destruction

void ObjectWorld::Destroy(GameObject& object) {
    // The pending flag keeps an object from being queued twice. Until the flush it stays in the
    // tree, and its callbacks have not run.
    if (object.m_world != this || object.m_destroyPending) return;
    object.m_destroyPending = true;
    NoteChangeOf(object);
    m_pendingDestroy.emplace_back(&object);
}

void ObjectWorld::Destroy(Component& component) {
    if (&component == &component.gameObject().transform()) {
        Log::Error("Destroy: a Transform cannot be removed from its object \"{}\"",
                   component.gameObject().name());
        return;
    }
    // Queuing a component twice is harmless: the first entry frees it, and the second then reads
    // as null.
    m_pendingDestroy.emplace_back(&component);
}

void ObjectWorld::DestroyTree(GameObject& object) {
    // Disable what is enabled, then OnDestroy for what woke, then free.
    std::vector<Ref<Component>> comps;
    // The components are gathered as weak references before any callback runs, because a callback
    // may change the tree or free some of them.
    object.ForEachInTree([&](GameObject& o) {
        o.m_destroyPending = true;
        for (auto& c : o.m_components) comps.emplace_back(c.get());
    });
    for (auto& r : comps) {
        Component* c = r.Get();
        if (!c) continue;
        if (c->m_life.lifecycleEnabled) {
            // The flag is cleared before OnDisable, so a nested destruction does not call it a
            // second time.
            c->m_life.lifecycleEnabled = false;
            NoteEnabled(*c);
            c->OnDisable();
        }
    }
    for (auto& r : comps) {
        Component* c = r.Get();
        if (!c || c->m_life.destroyed) continue;
        if (c->m_life.routineCount > 0) StopRoutinesOf(*c);
        // Set before OnDestroy for the same reason: a DestroyTree started inside the callback
        // skips this component.
        c->m_life.destroyed = true;
        if (c->m_life.awoken) c->OnDestroy();
    }
    for (auto& r : comps)
        if (Component* c = r.Get()) Unregister(*c);
}

void ObjectWorld::DestroyImmediate(GameObject& object) {
    if (object.m_world != this) return;
    // The reference is taken before the callbacks run; afterwards it tells whether the object
    // still exists without touching its memory.
    const Ref<GameObject> self(&object);
    DestroyTree(object);
    if (!self) return;  // a callback already freed it
    std::unique_ptr<GameObject> owned = DetachFromOwner(object);
    owned.reset();
}

void ObjectWorld::FlushDestroyed() {
    // Destruction may queue more destruction (OnDestroy handlers).
    while (!m_pendingDestroy.empty()) {
        std::vector<Ref<Object>> batch;
        // Swapping leaves the queue empty for what the callbacks add, so the batch being walked
        // never grows; the outer loop takes the additions next.
        batch.swap(m_pendingDestroy);
        for (auto& r : batch) {
            Object* o = r.Get();
            if (!o) continue;
            if (auto* go = dynamic_cast<GameObject*>(o)) {
                DestroyImmediate(*go);
            } else if (auto* c = dynamic_cast<Component*>(o)) {
                if (c->m_life.lifecycleEnabled) {
                    c->m_life.lifecycleEnabled = false;
                    NoteEnabled(*c);
                    c->OnDisable();
                }
                if (c->m_life.routineCount > 0) StopRoutinesOf(*c);
                c->m_life.destroyed = true;
                if (c->m_life.awoken) c->OnDestroy();
                Unregister(*c);
                // Erasing the entry frees the component, so this comes after its callbacks and
                // after it has left the frame list.
                auto& list = c->gameObject().m_components;
                for (auto it = list.begin(); it != list.end(); ++it) {
                    if (it->get() == c) {
                        list.erase(it);
                        break;
                    }
                }
            }
        }
    }
}

// --------------------------------------------------------------- routines

RoutineHandle ObjectWorld::StartRoutine(Component& owner, Routine routine) {
    Routine::Handle h = routine.Release();
    if (!h) return {};
    RoutineEntry e;
    e.handle = h;
    e.owner = &owner;
    e.id = m_nextRoutineId++;
    m_routines.push_back(e);
    ++owner.m_life.routineCount;
    const RoutineHandle handle{e.id};
    // The routine runs at once up to its first wait. It may even finish here, and the returned
    // handle then matches no live entry.
    ResumeRoutine(m_routines.size() - 1);
    return handle;
}

void ObjectWorld::ScheduleWait(RoutineEntry& e) {
    auto& p = e.handle.promise();
    e.waitKind = p.waitKind;
    switch (p.waitKind) {
        case Routine::WaitKind::ScaledTime:
            // A wait of 0.5 started at time 2.0 wakes at 2.5.
            e.wakeAt = m_time.time + p.waitSeconds;
            break;
        case Routine::WaitKind::RealTime:
            e.wakeAt = m_time.unscaledTime + p.waitSeconds;
            break;
        case Routine::WaitKind::NextFrame:
        case Routine::WaitKind::None:
            // A suspension that names no wait is treated as a wait for the next frame: in frame 10
            // it is due in frame 11.
            e.wakeFrame = m_time.frameCount + 1;
            break;
    }
}

// Frees the coroutine but leaves an empty entry, so the indices held by loops and by resumes in
// progress stay valid. RunRoutines drops such entries at its end.
void ObjectWorld::EraseRoutine(size_t index) {
    RoutineEntry& e = m_routines[index];
    if (e.handle) e.handle.destroy();
    e.handle = {};
    if (e.owner) --e.owner->m_life.routineCount;
    e.owner = nullptr;
}

void ObjectWorld::ResumeRoutine(size_t index) {
    RoutineEntry* e = &m_routines[index];
    e->running = true;
    Routine::Handle h = e->handle;
    // Cleared before resuming, so a suspension that sets no wait does not repeat the previous one.
    h.promise().waitKind = Routine::WaitKind::None;
    h.resume();
    e = &m_routines[index];  // the vector may have grown meanwhile
    e->running = false;
    if (h.done() || e->stopRequested) {
        EraseRoutine(index);
        return;
    }
    ScheduleWait(*e);
}

void ObjectWorld::StopRoutine(Component& owner, RoutineHandle handle) {
    if (!handle) return;
    for (size_t i = 0; i < m_routines.size(); ++i) {
        RoutineEntry& e = m_routines[i];
        if (e.id != handle.id || e.owner != &owner || !e.handle) continue;
        // A coroutine may not be destroyed while it is executing, so a running one is only marked,
        // and ResumeRoutine erases it once control returns.
        if (e.running) {
            e.stopRequested = true;  // ends at its next wait
        } else {
            EraseRoutine(i);
        }
        return;
    }
}

void ObjectWorld::StopRoutinesOf(Component& owner) {
    // The owner's count ends the search early, once its last routine has been erased.
    for (size_t i = 0; i < m_routines.size() && owner.m_life.routineCount > 0; ++i) {
        RoutineEntry& e = m_routines[i];
        if (e.owner != &owner || !e.handle) continue;
        if (e.running) {
            e.stopRequested = true;
        } else {
            EraseRoutine(i);
        }
    }
}

void ObjectWorld::StopAllRoutines() {
    for (size_t i = 0; i < m_routines.size(); ++i)
        if (m_routines[i].handle) EraseRoutine(i);
    m_routines.clear();
}

size_t ObjectWorld::runningRoutineCount() const {
    size_t n = 0;
    // Counts waiting routines as well as the one executing, but not those already told to stop.
    for (const auto& e : m_routines) n += e.handle && !e.stopRequested ? 1 : 0;
    return n;
}

void ObjectWorld::RunRoutines() {
    const size_t count = m_routines.size();  // routines started now wait a frame
    for (size_t i = 0; i < count; ++i) {
        RoutineEntry& e = m_routines[i];
        if (!e.handle || e.running) continue;
        bool due = false;
        switch (e.waitKind) {
            // The clocks add up frame times in floating point: a wait that
            // ends on a frame boundary must not slip to the next frame.
            case Routine::WaitKind::ScaledTime:
                // Ten steps of 0.1 add up in double to 0.9999999999999999; the margin still makes
                // a wait until 1.0 due.
                due = m_time.time + 1e-9 >= e.wakeAt;
                break;
            case Routine::WaitKind::RealTime:
                due = m_time.unscaledTime + 1e-9 >= e.wakeAt;
                break;
            default:
                due = m_time.frameCount >= e.wakeFrame;
                break;
        }
        if (due) ResumeRoutine(i);
    }
    // Drop finished entries, keeping the start order of the rest.
    std::erase_if(m_routines, [](const RoutineEntry& e) { return !e.handle; });
}
// ----------------------------------------------------------- frame pieces

bool ObjectWorld::StartIfDue(size_t index) {
    Component* c = m_updateList[index];
    if (!c || !c->m_life.lifecycleEnabled) return false;
    if (!c->m_life.started) {
        // Start comes before a component's first callback of any kind.
        c->m_life.started = true;
        c->Start();
        // Start may have destroyed or disabled the component. The slot is compared first, because
        // a freed component must not be read.
        if (m_updateList[index] != c || !c->m_life.lifecycleEnabled) return false;
    }
    return true;
}

// Never calls Start: a component not yet started gives null and waits for an earlier walk to start
// it.
Component* ObjectWorld::LateUpdateDue(size_t index) const {
    Component* c = m_updateList[index];
    return c && c->m_life.lifecycleEnabled && c->m_life.started ? c : nullptr;
}

void ObjectWorld::DestroySceneObjects() {
    // Destroy only marks and queues, so the root list does not change under this loop.
    for (auto& root : m_roots)
        if (!root->m_dontDestroyOnLoad) Destroy(*root);
    FlushDestroyed();
}

void ObjectWorld::NotifyApplicationPause(bool paused) {
    // Walked by index with the size read each time, since a callback may register components and
    // grow the list.
    for (size_t i = 0; i < m_updateList.size(); ++i) {
        Component* c = m_updateList[i];
        if (c && c->m_life.awoken && !c->m_life.destroyed) c->OnApplicationPause(paused);
    }
}

void ObjectWorld::SetScreenSize(int width, int height) {
    // The renderer sets it before every drawn frame: only a change counts.
    width = std::max(1, width);
    // Clamping comes before the comparison, so a repeated size of 0 by 0 counts as an unchanged 1
    // by 1.
    height = std::max(1, height);
    if (width == m_screenWidth && height == m_screenHeight) return;
    NoteStructureChange();
    m_screenWidth = width;
    m_screenHeight = height;
}

// ------------------------------------------------------------- subsystems

void ObjectWorld::SetSubsystem(const void* key, void* subsystem) {
    // Keys are compared by address. Setting a key again replaces the pointer and does not free the
    // old subsystem.
    for (auto& [k, s] : m_subsystems) {
        if (k == key) {
            s = subsystem;
            return;
        }
    }
    m_subsystems.emplace_back(key, subsystem);
}

void* ObjectWorld::FindSubsystem(const void* key) const {
    for (const auto& [k, s] : m_subsystems)
        if (k == key) return s;
    return nullptr;
}

}  // namespace engine
