#include "platform/engine/Engine.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/Audio.h"
#include "platform/core/Log.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/tween/TweenManager.h"

namespace engine {

// Section index: scenes, frame loop.

Engine::Engine()
    : m_physics(std::make_unique<PhysicsWorld>(*this)), m_tweens(std::make_unique<TweenManager>()) {
    SetSubsystem(&m_input);
    SetSubsystem(m_physics.get());
    SetSubsystem(&m_screens);
    SetSubsystem(&m_uiActions);
    SetSubsystem(&m_uiLayout);
}

Engine::~Engine() {
    // Objects go first: their components unregister from physics and tweens.
    DestroyAllObjects();
    SetSubsystem<Input>(nullptr);
    SetSubsystem<ScreenStack>(nullptr);
    SetSubsystem<UiActions>(nullptr);
    SetSubsystem<UiLayout>(nullptr);
    SetSubsystem<PhysicsWorld>(nullptr);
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
    if (!inFrame()) {
        // Nothing is on the stack: switch now.
        SetInFrame(true);
        FlushDestroyed();
        SetInFrame(false);
        SwitchScene();
    }
    return true;
}

void Engine::SwitchScene() {
    const std::string target = std::exchange(m_pendingScene, {});
    m_screens.Clear();
    DestroySceneObjects();
    m_activeScene = target;
    m_scenes[target](*this);
}

// ------------------------------------------------------------- frame loop

Camera* Engine::mainCamera() const {
    return Camera::Main(*this);
}

void Engine::SetApplicationPaused(bool paused) {
    if (m_paused == paused) return;
    m_paused = paused;
    if (AudioBackend* audio = Audio::backend()) audio->SetPaused(paused);
    NotifyApplicationPause(paused);
}

bool Engine::ResetClockAndPhysics() {
    time() = Time{};
    m_accumulatorNs = 0;
    return m_physics->Reset();
}

void Engine::RunFrame(double realDeltaSeconds) {
    SetInFrame(true);
    m_screens.SetDeferred(true);
    realDeltaSeconds = std::clamp(realDeltaSeconds, 0.0, 0.25);  // a stall is not a time jump
    // A paused application (no focus, minimised, in the background) still
    // draws and hears its input, but no time passes: the ball does not fly
    // on unseen, and no routine, tween or sound moves on.
    if (m_paused) realDeltaSeconds = 0;
    const float scale = std::max(0.0f, time().timeScale);
    const double scaledDelta = realDeltaSeconds * scale;
    ++time().frameCount;
    time().unscaledDeltaTime = static_cast<float>(realDeltaSeconds);
    time().unscaledTime += realDeltaSeconds;
    time().time += scaledDelta;

    // 1. input
    m_input.BeginFrame();
    m_uiLayout.Update(*this);
    if (inputHook) inputHook(*this);
    if (m_input.GetBackKeyDown()) m_screens.DeliverBack();

    // 2. fixed steps, counted in integer nanoseconds so that the number of
    //    steps never depends on rounding of accumulated floats
    constexpr int64_t kStepNs = 20'000'000;
    m_accumulatorNs += static_cast<int64_t>(std::llround(scaledDelta * 1e9));
    int steps = 0;
    time().inFixedStep = true;
    time().deltaTime = Time::fixedDeltaTime;
    while (m_accumulatorNs >= kStepNs && steps < kMaxFixedStepsPerFrame) {
        m_accumulatorNs -= kStepNs;
        ++steps;
        const size_t n = updateCount();
        for (size_t i = NextToCall(0, n, Callback::Fixed); i < n;
             i = NextToCall(i + 1, n, Callback::Fixed)) {
            if (StartIfDue(i)) updateAt(i)->FixedUpdate();
        }
        m_physics->Step(Time::fixedDeltaTime);
        ++time().fixedStepCount;
        m_physics->DispatchContacts();
    }
    if (steps == kMaxFixedStepsPerFrame && m_accumulatorNs >= kStepNs) m_accumulatorNs %= kStepNs;
    time().inFixedStep = false;
    time().deltaTime = static_cast<float>(scaledDelta);

    // 3. Start and Update; components added during this loop wait a frame
    const size_t n = updateCount();
    for (size_t i = NextToCall(0, n, Callback::Update); i < n;
         i = NextToCall(i + 1, n, Callback::Update)) {
        if (StartIfDue(i)) updateAt(i)->Update();
    }

    // 4. timed routines, 5. tweens
    RunRoutines();
    m_tweens->Update(time().deltaTime, time().unscaledDeltaTime);

    // 6. LateUpdate (the list only shrinks at the end of the frame)
    const size_t lateEnd = std::min(n, updateCount());
    for (size_t i = NextToCall(0, lateEnd, Callback::Late); i < lateEnd;
         i = NextToCall(i + 1, lateEnd, Callback::Late)) {
        if (Component* c = LateUpdateDue(i)) c->LateUpdate();
    }

    // Sound keeps the wall clock: a slow-motion time scale does not stretch it.
    Audio::Update(time().unscaledDeltaTime);

    // 7. render
    if (renderHook) renderHook(*this);

    // 8. deferred destruction, then a scene switch
    FlushDestroyed();
    if (!m_pendingScene.empty()) SwitchScene();
    // What the screens' OnEnable or OnDisable ask for waits a frame.
    m_screens.ApplyPending();
    m_screens.SetDeferred(false);
    CompactUpdateList();
    SetInFrame(false);
}

}  // namespace engine
