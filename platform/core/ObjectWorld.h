#pragma once
// The live objects of a running game: they are created, copied, found and
// destroyed here, their components are kept in update order and their timed
// routines run here. It knows no physics, drawing, input or scenes: the
// engine (platform/engine/Engine.h) is an ObjectWorld that adds those and
// runs the frame loop over them.
//
// Subsystems above core (the physics world, input) are hung on the world by
// the engine, so that their own components reach them without core knowing
// their types.
#include <bit>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"
#include "platform/core/Time.h"

namespace engine {

struct InstantiateOptions {
    Transform* parent = nullptr;
    // Pools make their copies inactive, so that Awake and OnEnable of a pooled
    // copy run at its first activation, not at creation.
    bool startInactive = false;
};

class ObjectWorld {
  public:
    ObjectWorld();
    virtual ~ObjectWorld();
    ObjectWorld(const ObjectWorld&) = delete;
    ObjectWorld& operator=(const ObjectWorld&) = delete;

    // Objects ---------------------------------------------------------------
    GameObject& CreateGameObject(std::string name, Transform* parent = nullptr);
    // Deep copy of an object tree (a template or a live object) with its
    // components' field values; references inside the copied tree point into
    // the copy. The copy is named "<name>(Clone)".
    GameObject& Instantiate(const GameObject& original, InstantiateOptions options = {});
    // At the end of the frame.
    void Destroy(GameObject& object);
    void Destroy(Component& component);
    // Now. Not for an object whose callback is on the stack.
    void DestroyImmediate(GameObject& object);
    // Keeps a root object alive across LoadScene.
    void DontDestroyOnLoad(GameObject& object);

    template <typename T>
    T* FindObjectOfType(bool includeInactive = false) const {
        T* found = nullptr;
        ForEachObject([&](GameObject& o) {
            if (found || (!includeInactive && !o.activeInHierarchy())) return;
            found = o.GetComponent<T>();
        });
        return found;
    }
    template <typename T>
    void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false) const {
        ForEachObject([&](GameObject& o) {
            if (includeInactive || o.activeInHierarchy()) o.GetComponents<T>(out);
        });
    }
    // Active objects only, as the engine's tag search does.
    GameObject* FindWithTag(std::string_view tag) const;
    void FindGameObjectsWithTag(std::string_view tag, std::vector<GameObject*>& out) const;
    int CountActiveWithTag(std::string_view tag) const;
    GameObject* Find(std::string_view name) const;  // an active object by name

    template <typename F>
    void ForEachObject(F&& f) const {
        for (size_t i = 0; i < m_roots.size(); ++i) m_roots[i]->ForEachInTree(f);
    }
    const std::vector<std::unique_ptr<GameObject>>& roots() const { return m_roots; }

    Time& time() { return m_time; }
    const Time& time() const { return m_time; }

    // Counts changes of the structure of watched objects: caches of what
    // part of the hierarchy looks like (the UI's layout, the main camera)
    // watch the objects they read and compare the count to know when to
    // look again. A watched object counts its own changes (added to or
    // removed from the world, (de)activated, reparented, retagged, destroyed,
    // a component of it added, removed, enabled or disabled); an object
    // whose children are watched also counts a child added to it, (de)
    // activated or destroyed. The screen resized counts too, and so does
    // whatever calls NoteStructureChange (a Canvas or Camera enabled or
    // disabled anywhere, a canvas's sorting order or reference resolution
    // set). Watching lasts as long as the object.
    uint64_t structureVersion() const { return m_structureVersion; }
    static void WatchStructure(const GameObject& object, bool children);
    void NoteStructureChange() { ++m_structureVersion; }
    // The objects whose layout inputs changed (Transform::NoteLayoutChange)
    // since the last ClearLayoutChanges, each once. Plain pointers: the one
    // watcher reads them only while structureVersion() says none of its
    // objects went, so it watches their structure too. Const, like the watch
    // bits: it is the watcher's bookkeeping, not the world's state.
    const std::vector<Transform*>& layoutChanges() const { return m_layoutChanges; }
    // Counts every such report (also of an object already listed): with
    // structureVersion(), a stamp that says whether any laid-out object may
    // have moved, for a cache of geometry in the UI.
    uint64_t layoutChangeCount() const { return m_layoutChangeCount; }
    void ClearLayoutChanges() const {
        m_layoutChanges.clear();
        ++m_layoutRound;
    }
    // Goes up with each ClearLayoutChanges: an object listed in this round
    // or a later one changed since the round began.
    uint32_t layoutRound() const { return m_layoutRound; }
    // Unique to this world in the process, for caches that outlive it.
    uint64_t serial() const { return m_serial; }

    // Size of the drawing area in pixels; cameras map it to the world.
    void SetScreenSize(int width, int height);
    int screenWidth() const { return m_screenWidth; }
    int screenHeight() const { return m_screenHeight; }

    // Runs right after input is latched, before any component callback of
    // the frame. The UI's event system routes the pointer here, so that
    // whether a press landed on a control is already known to every
    // FixedUpdate and Update of the same frame.
    std::function<void(ObjectWorld&)> inputHook;

    // Subsystems -------------------------------------------------------------
    // One per type; the owner sets it and clears it (nullptr) before it goes.
    template <typename T>
    void SetSubsystem(T* subsystem) {
        SetSubsystem(SubsystemKey<T>(), subsystem);
    }
    // nullptr when none is set (a bare world in a test).
    template <typename T>
    T* subsystem() const {
        return static_cast<T*>(FindSubsystem(SubsystemKey<T>()));
    }

    // Routines (used by Component) -------------------------------------------
    RoutineHandle StartRoutine(Component& owner, Routine routine);
    void StopRoutine(Component& owner, RoutineHandle handle);
    void StopRoutinesOf(Component& owner);
    // Every routine stopped, as in a world that never started one (outside
    // a frame only).
    void StopAllRoutines();
    size_t runningRoutineCount() const;

  protected:
    // The pieces of a frame, for the frame loop above. While a frame runs,
    // callbacks may be on the stack, so nothing is freed before its end.
    bool inFrame() const { return m_inFrame; }
    void SetInFrame(bool value) { m_inFrame = value; }
    // Runs Start first where it is due; false when the component is gone or
    // not enabled (also when its Start switched it off).
    bool StartIfDue(size_t index);
    size_t updateCount() const { return m_updateList.size(); }
    Component* updateAt(size_t index) const { return m_updateList[index]; }
    // The component at `index` when its LateUpdate is due (enabled, started).
    Component* LateUpdateDue(size_t index) const;
    // Whether the slot at `index` may need `callback` this frame: its
    // component is enabled and has not shown that callback to be empty. Read
    // from a compact array, so the walks of the frame only touch the
    // components that take part.
    enum class Callback : uint8_t { Fixed = 2, Update = 4, Late = 8 };
    bool MayCall(size_t index, Callback callback) const {
        const uint8_t f = m_updateFlags[index];
        return (f & kSlotEnabled) && !(f & static_cast<uint8_t>(callback));
    }
    // The first slot from `from` up to `end` (at most updateCount()) for
    // which MayCall holds, or `end`. Eight slots are tested at a time: most
    // of a scene is switched off or has nothing to do in a callback. Inline:
    // the frame's walks ask once per component they call.
    size_t NextToCall(size_t from, size_t end, Callback callback) const {
        const uint8_t* flags = m_updateFlags.data();
        // Per byte of a word: its enabled bit (bit 0) set and its callback's
        // bit clear, brought down to bit 0 by the shift.
        const int shift = std::countr_zero(static_cast<unsigned>(callback));
        constexpr uint64_t kLowBits = 0x0101010101010101ull;
        size_t i = from;
        for (; std::endian::native == std::endian::little && i + 8 <= end; i += 8) {
            uint64_t word;
            std::memcpy(&word, flags + i, sizeof word);
            const uint64_t callable = word & ~(word >> shift) & kLowBits;
            if (callable) return i + static_cast<size_t>(std::countr_zero(callable)) / 8;
        }
        for (; i < end; ++i)
            if (MayCall(i, callback)) return i;
        return end;
    }
    void RunRoutines();
    // Deferred destruction; destruction may queue more (OnDestroy handlers).
    void FlushDestroyed();
    // What a scene switch throws away: every root object not kept by
    // DontDestroyOnLoad, at once.
    void DestroySceneObjects();
    void CompactUpdateList();
    // Destroys every object and routine now. An owner of subsystems calls it
    // before they go, since components unregister from them as they die.
    void DestroyAllObjects();
    // Tells every woken component that the application paused or resumed.
    void NotifyApplicationPause(bool paused);

  private:
    friend class GameObject;
    friend class Component;
    friend class Transform;
    friend class ActivationWalk;

    struct RoutineEntry {
        Routine::Handle handle;
        Component* owner = nullptr;
        uint64_t id = 0;
        Routine::WaitKind waitKind = Routine::WaitKind::None;
        double wakeAt = 0;
        int64_t wakeFrame = 0;
        bool running = false;
        bool stopRequested = false;
    };

    template <typename T>
    static const void* SubsystemKey() {
        static const char key = 0;
        return &key;
    }
    void SetSubsystem(const void* key, void* subsystem);
    void* FindSubsystem(const void* key) const;

    static std::unique_ptr<GameObject> CopyTree(const GameObject& original, ReferenceMap& map,
                                                std::vector<Component*>& copies);
    // A change of `object` itself, or of it as a child of its parent.
    void NoteChangeOf(const GameObject& object) {
        if ((object.m_watched & kWatchSelf) ||
            (object.m_parent && (object.m_parent->m_watched & kWatchChildren)))
            ++m_structureVersion;
    }
    static constexpr uint8_t kWatchSelf = 1, kWatchChildren = 2;
    void Register(Component& c);
    void Unregister(Component& c);
    // Mirrors a component's enabled state into its slot's flags; called
    // wherever that state changes.
    void NoteEnabled(const Component& c);
    // A component's base callback ran: that callback of it does nothing.
    void NoteEmptyCallback(const Component& c, Callback callback);
    static constexpr uint8_t kSlotEnabled = 1;
    void AdoptRoot(std::unique_ptr<GameObject> object);
    std::unique_ptr<GameObject> DetachFromOwner(GameObject& object);
    void DestroyTree(GameObject& object);
    void ResumeRoutine(size_t index);
    void ScheduleWait(RoutineEntry& e);
    void EraseRoutine(size_t index);

    std::vector<std::unique_ptr<GameObject>> m_roots;
    std::vector<Component*> m_updateList;
    std::vector<uint8_t> m_updateFlags;  // per slot: kSlotEnabled | Callback bits
    bool m_updateListHasHoles = false;
    std::vector<Ref<Object>> m_pendingDestroy;
    std::vector<RoutineEntry> m_routines;
    uint64_t m_nextRoutineId = 1;
    bool m_inFrame = false;
    uint64_t m_structureVersion = 0;
    mutable std::vector<Transform*> m_layoutChanges;
    mutable uint32_t m_layoutRound = 1;
    uint64_t m_layoutChangeCount = 0;  // a Transform's noted round starts at 0
    uint64_t m_serial;
    Time m_time;
    int m_screenWidth = 1080;
    int m_screenHeight = 1920;
    std::vector<std::pair<const void*, void*>> m_subsystems;
};

}  // namespace engine
