#pragma once
// The engine: the world of live objects (core/ObjectWorld.h) with the
// physics world, the tweens, input and the scenes, and the frame loop that
// runs them. It is the top of the engine layer: it names every folder below.
//
// One frame (RunFrame), in this order:
//   1. input latched, then the UI's layout pass (platform/ui/UiLayout.h),
//      then the input hook (the UI's pointer and focus), then the back key to
//      the top screen of the screen stack
//   2. fixed steps of 0.02 s of scaled time, as the accumulator allows (at
//      most kMaxFixedStepsPerFrame): FixedUpdate, physics step, then the
//      step's trigger and collision callbacks
//   3. Start (first frame of a component only), Update
//   4. timed routines
//   5. tweens
//   6. LateUpdate
//   7. render hook
//   8. deferred destruction, then a pending scene load, then the screen
//      stack's pending push or pop (so the next frame is the first to see it)
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/core/ObjectWorld.h"
#include "platform/input/Input.h"
#include "platform/ui/ScreenStack.h"
#include "platform/ui/UiActions.h"
#include "platform/ui/UiLayout.h"

namespace engine {

class PhysicsWorld;
class Resources;
class TweenManager;
class Camera;

class Engine : public ObjectWorld {
  public:
    static constexpr int kMaxFixedStepsPerFrame = 8;

    Engine();
    ~Engine() override;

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
    // While paused, frames still run (input, callbacks, drawing) but their
    // time is zero, scaled and unscaled: no fixed step, timed routine,
    // tween or sound moves on. Sound is paused too, and every awake
    // component hears OnApplicationPause on each change.
    void SetApplicationPaused(bool paused);
    // The clock back to a fresh engine's (no time passed, scale 1, no step
    // owed) and the physics world emptied, for a game that plays its level
    // again as if just started.
    bool ResetClockAndPhysics();
    // The frame rate a real-time driver aims for (a window paces to it).
    void SetTargetFrameRate(int framesPerSecond) { m_targetFrameRate = framesPerSecond; }
    int targetFrameRate() const { return m_targetFrameRate; }
    // Asks the driver of the frame loop to end after this frame.
    void Quit() { m_quitRequested = true; }
    bool quitRequested() const { return m_quitRequested; }
    bool applicationPaused() const { return m_paused; }

    std::function<void(Engine&)> renderHook;

    // The screens and dialogs shown over one another (also the world's
    // ScreenStack subsystem, for components).
    ScreenStack& screens() { return m_screens; }
    UiActions& uiActions() { return m_uiActions; }
    UiLayout& uiLayout() { return m_uiLayout; }
    Input& input() { return m_input; }
    const Input& input() const { return m_input; }
    PhysicsWorld& physics() { return *m_physics; }
    TweenManager& tweens() { return *m_tweens; }
    // Where templates and data files are loaded from; set by the app (none
    // in bare engine tests).
    void SetResources(Resources* resources) { m_resources = resources; }
    Resources* resources() const { return m_resources; }

    // The first active camera tagged "MainCamera", or any active camera.
    Camera* mainCamera() const;

  private:
    void SwitchScene();

    std::unordered_map<std::string, SceneBuilder> m_scenes;
    std::string m_activeScene;
    std::string m_pendingScene;
    bool m_paused = false;
    bool m_quitRequested = false;
    int m_targetFrameRate = 60;
    int64_t m_accumulatorNs = 0;
    Input m_input;
    ScreenStack m_screens;
    UiActions m_uiActions;
    UiLayout m_uiLayout;
    std::unique_ptr<PhysicsWorld> m_physics;
    std::unique_ptr<TweenManager> m_tweens;
    Resources* m_resources = nullptr;
};

}  // namespace engine
