#pragma once
// The engine: owns the live objects, runs the frame loop and the timed
// routines, and holds the physics world, the tweens, input and the clocks.
//
// One frame (RunFrame), in this order:
//   1. input latched, then the input hook
//   2. fixed steps of 0.02 s of scaled time, as the accumulator allows (at
//      most kMaxFixedStepsPerFrame): FixedUpdate, physics step, then the
//      step's trigger and collision callbacks
//   3. Start (first frame of a component only), Update
//   4. timed routines
//   5. tweens
//   6. LateUpdate
//   7. render hook
//   8. deferred destruction, then a pending scene load
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"

namespace engine {

class PhysicsWorld;
class Resources;
class TweenManager;
class Camera;

struct InstantiateOptions {
    Transform* parent = nullptr;
    // Pools make their copies inactive, so that Awake and OnEnable of a pooled
    // copy run at its first activation, not at creation.
    bool startInactive = false;
};

class Engine {
  public:
    static constexpr int kMaxFixedStepsPerFrame = 8;

    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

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

    // Scenes (composed in code) ---------------------------------------------
    using SceneBuilder = std::function<void(Engine&)>;
    void RegisterScene(std::string name, SceneBuilder builder);
    // Builds the scene at once when nothing runs yet, else at the end of the
    // frame: every root object not kept by DontDestroyOnLoad is destroyed.
    // Returns false for an unknown scene.
    bool LoadScene(std::string_view name);
    const std::string& activeSceneName() const { return m_activeScene; }

    // Frame loop ------------------------------------------------------------
    void RunFrame(double realDeltaSeconds);
    void SetApplicationPaused(bool paused);
    // The frame rate a real-time driver aims for (a window paces to it).
    void SetTargetFrameRate(int framesPerSecond) { m_targetFrameRate = framesPerSecond; }
    int targetFrameRate() const { return m_targetFrameRate; }
    // Asks the driver of the frame loop to end after this frame.
    void Quit() { m_quitRequested = true; }
    bool quitRequested() const { return m_quitRequested; }
    bool applicationPaused() const { return m_paused; }

    std::function<void(Engine&)> renderHook;
    // Runs right after input is latched, before any component callback of
    // the frame. The UI's event system routes the pointer here, so that
    // whether a press landed on a control is already known to every
    // FixedUpdate and Update of the same frame.
    std::function<void(Engine&)> inputHook;

    Time& time() { return m_time; }
    const Time& time() const { return m_time; }
    Input& input() { return m_input; }
    const Input& input() const { return m_input; }
    PhysicsWorld& physics() { return *m_physics; }
    TweenManager& tweens() { return *m_tweens; }
    // Where templates and data files are loaded from; set by the app (none
    // in bare engine tests).
    void SetResources(Resources* resources) { m_resources = resources; }
    Resources* resources() const { return m_resources; }

    // Size of the drawing area in pixels; the camera maps it to the world.
    void SetScreenSize(int width, int height);
    int screenWidth() const { return m_screenWidth; }
    int screenHeight() const { return m_screenHeight; }
    // The first active camera tagged "MainCamera", or any active camera.
    Camera* mainCamera() const;

    // Routines (used by Component) -------------------------------------------
    RoutineHandle StartRoutine(Component& owner, Routine routine);
    void StopRoutine(Component& owner, RoutineHandle handle);
    void StopRoutinesOf(Component& owner);
    size_t runningRoutineCount() const;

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

    static std::unique_ptr<GameObject> CopyTree(const GameObject& original, ReferenceMap& map,
                                                std::vector<Component*>& copies);
    void Register(Component& c);
    void Unregister(Component& c);
    void AdoptRoot(std::unique_ptr<GameObject> object);
    std::unique_ptr<GameObject> DetachFromOwner(GameObject& object);
    void DestroyTree(GameObject& object);
    void ResumeRoutine(size_t index);
    void ScheduleWait(RoutineEntry& e);
    void RunRoutines();
    // Runs Start first where it is due; false when the component is gone or
    // not enabled (also when its Start switched it off).
    bool StartIfDue(size_t index);
    void FlushDestroyed();
    void CompactUpdateList();
    void EraseRoutine(size_t index);

    std::vector<std::unique_ptr<GameObject>> m_roots;
    std::vector<Component*> m_updateList;
    bool m_updateListHasHoles = false;
    std::vector<Ref<Object>> m_pendingDestroy;
    std::vector<RoutineEntry> m_routines;
    uint64_t m_nextRoutineId = 1;
    std::unordered_map<std::string, SceneBuilder> m_scenes;
    std::string m_activeScene;
    std::string m_pendingScene;
    bool m_inFrame = false;
    bool m_paused = false;
    bool m_quitRequested = false;
    int m_targetFrameRate = 60;
    int64_t m_accumulatorNs = 0;
    Time m_time;
    Input m_input;
    std::unique_ptr<PhysicsWorld> m_physics;
    std::unique_ptr<TweenManager> m_tweens;
    Resources* m_resources = nullptr;
    int m_screenWidth = 1080;
    int m_screenHeight = 1920;
};

}  // namespace engine
