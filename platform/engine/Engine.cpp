#include "platform/engine/Engine.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/Audio.h"
#include "platform/core/ActivationWalk.h"
#include "platform/core/Log.h"
#include "platform/core/ReferenceMap.h"
#include "platform/core/Transform.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/tween/TweenManager.h"

namespace engine {

// Section index: objects, destruction, scenes, routines, frame loop.

Engine::Engine()
    : m_physics(std::make_unique<PhysicsWorld>(*this)),
      m_tweens(std::make_unique<TweenManager>()) {}

Engine::~Engine() {
    // Objects go first: their components unregister from physics and tweens.
    for (auto& e : m_routines)
        if (e.handle) e.handle.destroy();
    m_routines.clear();
    while (!m_roots.empty()) {
        std::unique_ptr<GameObject> last = std::move(m_roots.back());
        m_roots.pop_back();
        DestroyTree(*last);
    }
}

// ---------------------------------------------------------------- objects

void Engine::Register(Component& c) {
    c.m_updateIndex = static_cast<int>(m_updateList.size());
    m_updateList.push_back(&c);
}

void Engine::Unregister(Component& c) {
    if (c.m_updateIndex >= 0 && c.m_updateIndex < static_cast<int>(m_updateList.size()) &&
        m_updateList[static_cast<size_t>(c.m_updateIndex)] == &c) {
        m_updateList[static_cast<size_t>(c.m_updateIndex)] = nullptr;
        m_updateListHasHoles = true;
    }
    c.m_updateIndex = -1;
}

void Engine::CompactUpdateList() {
    if (!m_updateListHasHoles) return;
    size_t w = 0;
    for (size_t r = 0; r < m_updateList.size(); ++r) {
        if (Component* c = m_updateList[r]) {
            c->m_updateIndex = static_cast<int>(w);
            m_updateList[w++] = c;
        }
    }
    m_updateList.resize(w);
    m_updateListHasHoles = false;
}

void Engine::AdoptRoot(std::unique_ptr<GameObject> object) {
    object->m_parent = nullptr;
    m_roots.push_back(std::move(object));
}

std::unique_ptr<GameObject> Engine::DetachFromOwner(GameObject& object) {
    auto& list = object.m_parent ? object.m_parent->m_children : m_roots;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->get() == &object) {
            std::unique_ptr<GameObject> owned = std::move(*it);
            list.erase(it);
            return owned;
        }
    }
    return nullptr;
}

GameObject& Engine::CreateGameObject(std::string name, Transform* parent) {
    auto owned = std::make_unique<GameObject>(std::move(name));
    GameObject& o = *owned;
    o.m_engine = this;
    Register(o.transform());
    if (parent && parent->gameObject().engine() == this) {
        o.m_parent = &parent->gameObject();
        parent->gameObject().m_children.push_back(std::move(owned));
    } else {
        AdoptRoot(std::move(owned));
    }
    ActivationWalk::Apply(o);
    return o;
}

std::unique_ptr<GameObject> Engine::CopyTree(const GameObject& original, ReferenceMap& map,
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
        if (c.get() == &ot || c->m_destroyed) continue;
        std::unique_ptr<Component> clone = c->Clone();
        clone->m_gameObject = copy.get();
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

GameObject& Engine::Instantiate(const GameObject& original, InstantiateOptions options) {
    ReferenceMap map;
    std::vector<Component*> copies;
    std::unique_ptr<GameObject> root = CopyTree(original, map, copies);
    for (Component* c : copies) c->RemapReferences(map);
    root->SetName(original.name() + "(Clone)");
    root->m_activeSelf = options.startInactive ? false : original.activeSelf();

    // Bring the tree to life: set engine, parents, register components.
    GameObject& ref = *root;
    ref.ForEachInTree([&](GameObject& o) {
        o.m_engine = this;
        for (auto& c : o.m_components) Register(*c);
    });
    if (options.parent && options.parent->gameObject().engine() == this) {
        ref.m_parent = &options.parent->gameObject();
        options.parent->gameObject().m_children.push_back(std::move(root));
    } else {
        AdoptRoot(std::move(root));
    }
    ActivationWalk::Apply(ref);
    return ref;
}

void Engine::DontDestroyOnLoad(GameObject& object) {
    GameObject* root = &object;
    while (root->m_parent) root = root->m_parent;
    root->m_dontDestroyOnLoad = true;
}

GameObject* Engine::FindWithTag(std::string_view tag) const {
    GameObject* found = nullptr;
    ForEachObject([&](GameObject& o) {
        if (!found && o.CompareTag(tag) && o.activeInHierarchy() && !o.m_destroyPending) found = &o;
    });
    return found;
}

void Engine::FindGameObjectsWithTag(std::string_view tag, std::vector<GameObject*>& out) const {
    ForEachObject([&](GameObject& o) {
        if (o.CompareTag(tag) && o.activeInHierarchy()) out.push_back(&o);
    });
}

int Engine::CountActiveWithTag(std::string_view tag) const {
    int n = 0;
    ForEachObject(
        [&](GameObject& o) { n += (o.CompareTag(tag) && o.activeInHierarchy()) ? 1 : 0; });
    return n;
}

GameObject* Engine::Find(std::string_view name) const {
    GameObject* found = nullptr;
    ForEachObject([&](GameObject& o) {
        if (!found && o.name() == name && o.activeInHierarchy()) found = &o;
    });
    return found;
}

// ------------------------------------------------------------ destruction

void Engine::Destroy(GameObject& object) {
    if (object.m_engine != this || object.m_destroyPending) return;
    object.m_destroyPending = true;
    m_pendingDestroy.emplace_back(&object);
}

void Engine::Destroy(Component& component) {
    if (&component == &component.gameObject().transform()) {
        Log::Error("Destroy: a Transform cannot be removed from its object \"{}\"",
                   component.gameObject().name());
        return;
    }
    m_pendingDestroy.emplace_back(&component);
}

void Engine::DestroyTree(GameObject& object) {
    // Disable what is enabled, then OnDestroy for what woke, then free.
    std::vector<Ref<Component>> comps;
    object.ForEachInTree([&](GameObject& o) {
        o.m_destroyPending = true;
        for (auto& c : o.m_components) comps.emplace_back(c.get());
    });
    for (auto& r : comps) {
        Component* c = r.Get();
        if (!c) continue;
        if (c->m_lifecycleEnabled) {
            c->m_lifecycleEnabled = false;
            c->OnDisable();
        }
    }
    for (auto& r : comps) {
        Component* c = r.Get();
        if (!c || c->m_destroyed) continue;
        if (c->m_routineCount > 0) StopRoutinesOf(*c);
        c->m_destroyed = true;
        if (c->m_awoken) c->OnDestroy();
    }
    for (auto& r : comps)
        if (Component* c = r.Get()) Unregister(*c);
}

void Engine::DestroyImmediate(GameObject& object) {
    if (object.m_engine != this) return;
    const Ref<GameObject> self(&object);
    DestroyTree(object);
    if (!self) return;  // a callback already freed it
    std::unique_ptr<GameObject> owned = DetachFromOwner(object);
    owned.reset();
}

void Engine::FlushDestroyed() {
    // Destruction may queue more destruction (OnDestroy handlers).
    while (!m_pendingDestroy.empty()) {
        std::vector<Ref<Object>> batch;
        batch.swap(m_pendingDestroy);
        for (auto& r : batch) {
            Object* o = r.Get();
            if (!o) continue;
            if (auto* go = dynamic_cast<GameObject*>(o)) {
                DestroyImmediate(*go);
            } else if (auto* c = dynamic_cast<Component*>(o)) {
                if (c->m_lifecycleEnabled) {
                    c->m_lifecycleEnabled = false;
                    c->OnDisable();
                }
                if (c->m_routineCount > 0) StopRoutinesOf(*c);
                c->m_destroyed = true;
                if (c->m_awoken) c->OnDestroy();
                Unregister(*c);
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

// ----------------------------------------------------------------- scenes

void Engine::RegisterScene(std::string name, SceneBuilder builder) {
    m_scenes[std::move(name)] = std::move(builder);
}

bool Engine::LoadScene(std::string_view name) {
    auto it = m_scenes.find(std::string(name));
    if (it == m_scenes.end()) {
        Log::Error("LoadScene: no scene named \"{}\"", name);
        return false;
    }
    m_pendingScene = std::string(name);
    if (!m_inFrame) {
        // Nothing is on the stack: switch now.
        m_inFrame = true;
        FlushDestroyed();
        m_inFrame = false;
        const std::string target = std::exchange(m_pendingScene, {});
        for (auto& root : m_roots)
            if (!root->m_dontDestroyOnLoad) Destroy(*root);
        FlushDestroyed();
        m_activeScene = target;
        m_scenes[target](*this);
    }
    return true;
}

// --------------------------------------------------------------- routines

RoutineHandle Engine::StartRoutine(Component& owner, Routine routine) {
    Routine::Handle h = routine.Release();
    if (!h) return {};
    RoutineEntry e;
    e.handle = h;
    e.owner = &owner;
    e.id = m_nextRoutineId++;
    m_routines.push_back(e);
    ++owner.m_routineCount;
    const RoutineHandle handle{e.id};
    ResumeRoutine(m_routines.size() - 1);
    return handle;
}

void Engine::ScheduleWait(RoutineEntry& e) {
    auto& p = e.handle.promise();
    e.waitKind = p.waitKind;
    switch (p.waitKind) {
        case Routine::WaitKind::ScaledTime:
            e.wakeAt = m_time.time + p.waitSeconds;
            break;
        case Routine::WaitKind::RealTime:
            e.wakeAt = m_time.unscaledTime + p.waitSeconds;
            break;
        case Routine::WaitKind::NextFrame:
        case Routine::WaitKind::None:
            e.wakeFrame = m_time.frameCount + 1;
            break;
    }
}

void Engine::EraseRoutine(size_t index) {
    RoutineEntry& e = m_routines[index];
    if (e.handle) e.handle.destroy();
    e.handle = {};
    if (e.owner) --e.owner->m_routineCount;
    e.owner = nullptr;
}

void Engine::ResumeRoutine(size_t index) {
    RoutineEntry* e = &m_routines[index];
    e->running = true;
    Routine::Handle h = e->handle;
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

void Engine::StopRoutine(Component& owner, RoutineHandle handle) {
    if (!handle) return;
    for (size_t i = 0; i < m_routines.size(); ++i) {
        RoutineEntry& e = m_routines[i];
        if (e.id != handle.id || e.owner != &owner || !e.handle) continue;
        if (e.running) {
            e.stopRequested = true;  // ends at its next wait
        } else {
            EraseRoutine(i);
        }
        return;
    }
}

void Engine::StopRoutinesOf(Component& owner) {
    for (size_t i = 0; i < m_routines.size() && owner.m_routineCount > 0; ++i) {
        RoutineEntry& e = m_routines[i];
        if (e.owner != &owner || !e.handle) continue;
        if (e.running) {
            e.stopRequested = true;
        } else {
            EraseRoutine(i);
        }
    }
}

size_t Engine::runningRoutineCount() const {
    size_t n = 0;
    for (const auto& e : m_routines) n += e.handle && !e.stopRequested ? 1 : 0;
    return n;
}

void Engine::RunRoutines() {
    const size_t count = m_routines.size();  // routines started now wait a frame
    for (size_t i = 0; i < count; ++i) {
        RoutineEntry& e = m_routines[i];
        if (!e.handle || e.running) continue;
        bool due = false;
        switch (e.waitKind) {
            // The clocks add up frame times in floating point: a wait that
            // ends on a frame boundary must not slip to the next frame.
            case Routine::WaitKind::ScaledTime:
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

// ------------------------------------------------------------- frame loop

void Engine::SetScreenSize(int width, int height) {
    m_screenWidth = std::max(1, width);
    m_screenHeight = std::max(1, height);
}

Camera* Engine::mainCamera() const {
    Camera* any = nullptr;
    Camera* tagged = nullptr;
    ForEachObject([&](GameObject& o) {
        if (tagged || !o.activeInHierarchy()) return;
        if (Camera* c = o.GetComponent<Camera>(); c && c->enabled()) {
            if (o.CompareTag("MainCamera")) tagged = c;
            if (!any) any = c;
        }
    });
    return tagged ? tagged : any;
}

void Engine::SetApplicationPaused(bool paused) {
    if (m_paused == paused) return;
    m_paused = paused;
    if (AudioBackend* audio = Audio::backend()) audio->SetPaused(paused);
    for (size_t i = 0; i < m_updateList.size(); ++i) {
        Component* c = m_updateList[i];
        if (c && c->m_awoken && !c->m_destroyed) c->OnApplicationPause(paused);
    }
}

bool Engine::StartIfDue(size_t index) {
    Component* c = m_updateList[index];
    if (!c || !c->m_lifecycleEnabled) return false;
    if (!c->m_started) {
        // Start comes before a component's first callback of any kind.
        c->m_started = true;
        c->Start();
        if (m_updateList[index] != c || !c->m_lifecycleEnabled) return false;
    }
    return true;
}

void Engine::RunFrame(double realDeltaSeconds) {
    m_inFrame = true;
    realDeltaSeconds = std::clamp(realDeltaSeconds, 0.0, 0.25);  // a stall is not a time jump
    const float scale = std::max(0.0f, m_time.timeScale);
    const double scaledDelta = realDeltaSeconds * scale;
    ++m_time.frameCount;
    m_time.unscaledDeltaTime = static_cast<float>(realDeltaSeconds);
    m_time.unscaledTime += realDeltaSeconds;
    m_time.time += scaledDelta;

    // 1. input
    m_input.BeginFrame();
    if (inputHook) inputHook(*this);

    // 2. fixed steps, counted in integer nanoseconds so that the number of
    //    steps never depends on rounding of accumulated floats
    constexpr int64_t kStepNs = 20'000'000;
    m_accumulatorNs += static_cast<int64_t>(std::llround(scaledDelta * 1e9));
    int steps = 0;
    m_time.inFixedStep = true;
    m_time.deltaTime = Time::fixedDeltaTime;
    while (m_accumulatorNs >= kStepNs && steps < kMaxFixedStepsPerFrame) {
        m_accumulatorNs -= kStepNs;
        ++steps;
        const size_t n = m_updateList.size();
        for (size_t i = 0; i < n; ++i) {
            if (StartIfDue(i)) m_updateList[i]->FixedUpdate();
        }
        m_physics->Step(Time::fixedDeltaTime);
        ++m_time.fixedStepCount;
        m_physics->DispatchContacts();
    }
    if (steps == kMaxFixedStepsPerFrame && m_accumulatorNs >= kStepNs) m_accumulatorNs %= kStepNs;
    m_time.inFixedStep = false;
    m_time.deltaTime = static_cast<float>(scaledDelta);

    // 3. Start and Update; components added during this loop wait a frame
    const size_t n = m_updateList.size();
    for (size_t i = 0; i < n; ++i) {
        if (StartIfDue(i)) m_updateList[i]->Update();
    }

    // 4. timed routines, 5. tweens
    RunRoutines();
    m_tweens->Update(m_time.deltaTime, m_time.unscaledDeltaTime);

    // 6. LateUpdate
    for (size_t i = 0; i < n && i < m_updateList.size(); ++i) {
        Component* c = m_updateList[i];
        if (c && c->m_lifecycleEnabled && c->m_started) c->LateUpdate();
    }

    // Sound keeps the wall clock: a slow-motion time scale does not stretch it.
    Audio::Update(m_time.unscaledDeltaTime);

    // 7. render
    if (renderHook) renderHook(*this);

    // 8. deferred destruction, then a scene switch
    FlushDestroyed();
    if (!m_pendingScene.empty()) {
        const std::string target = std::exchange(m_pendingScene, {});
        for (auto& root : m_roots)
            if (!root->m_dontDestroyOnLoad) Destroy(*root);
        FlushDestroyed();
        m_activeScene = target;
        m_scenes[target](*this);
    }
    CompactUpdateList();
    m_inFrame = false;
}

}  // namespace engine
