#include <gtest/gtest.h>

#include "platform/core/Transform.h"
#include "platform/engine/Engine.h"
#include "platform/tween/TweenManager.h"

using namespace engine;

namespace {

class StepCounter : public Component {
    KV_COMPONENT(StepCounter)
  public:
    int fixed = 0;
    int frames = 0;
    void FixedUpdate() override { ++fixed; }
    void Update() override { ++frames; }
};

}  // namespace

TEST(FrameLoop, FixedStepsFollowScaledTimeInWholeTicks) {
    struct Case {
        float timeScale;
        int frames;
        int expectedSteps;
    };
    // 60 fps frames: 1 s of real time is 50 steps at scale 1, 15 at 0.3.
    for (const Case& c :
         {Case{1.0f, 60, 50}, Case{0.3f, 60, 15}, Case{0.3f, 600, 150}, Case{0.0f, 60, 0}}) {
        Engine engine;
        auto& counter = engine.CreateGameObject("c").AddComponent<StepCounter>();
        engine.time().timeScale = c.timeScale;
        for (int i = 0; i < c.frames; ++i) engine.RunFrame(1.0 / 60);
        EXPECT_EQ(counter.fixed, c.expectedSteps) << "time scale " << c.timeScale;
        EXPECT_EQ(counter.frames, c.frames);
        EXPECT_EQ(engine.time().fixedStepCount, c.expectedSteps);
    }
}

TEST(FrameLoop, AStallIsCappedInsteadOfReplayedInFull) {
    Engine engine;
    auto& counter = engine.CreateGameObject("c").AddComponent<StepCounter>();
    engine.RunFrame(5.0);
    EXPECT_LE(counter.fixed, Engine::kMaxFixedStepsPerFrame);
}

TEST(FrameLoop, ScenesKeepOnlyObjectsMarkedToSurvive) {
    Engine engine;
    int built = 0;
    engine.RegisterScene("Main", [&](Engine& e) {
        ++built;
        e.CreateGameObject("scene object");
    });
    GameObject& root = engine.CreateGameObject("root");
    engine.DontDestroyOnLoad(root);
    Ref<GameObject> loose(&engine.CreateGameObject("loose"));
    EXPECT_TRUE(engine.LoadScene("Main"));
    EXPECT_EQ(built, 1);
    EXPECT_FALSE(loose);
    EXPECT_NE(engine.Find("root"), nullptr);
    EXPECT_NE(engine.Find("scene object"), nullptr);
    EXPECT_FALSE(engine.LoadScene("Nope"));
}

namespace {

class PausedClockProbe : public Component {
    KV_COMPONENT(PausedClockProbe)
  public:
    int scaledWakes = 0, realWakes = 0;
    Routine Scaled() {
        co_await WaitForSeconds{0.5f};
        ++scaledWakes;
    }
    Routine Real() {
        co_await WaitForSecondsRealtime{0.5f};
        ++realWakes;
    }
};

}  // namespace

TEST(FrameLoop, APausedApplicationDrawsOnButNoTimePassesForPlayRoutinesOrTweens) {
    Engine engine;
    GameObject& o = engine.CreateGameObject("o");
    auto& counter = o.AddComponent<StepCounter>();
    auto& probe = o.AddComponent<PausedClockProbe>();
    int drawn = 0;
    engine.renderHook = [&](Engine&) { ++drawn; };
    probe.StartCoroutine(probe.Scaled());
    probe.StartCoroutine(probe.Real());
    engine.tweens().MoveX(o.transform(), 10, 1.0f);
    engine.RunFrame(0.1);
    const float x = o.transform().position().x;
    const int steps = counter.fixed;

    engine.SetApplicationPaused(true);
    for (int i = 0; i < 60; ++i) engine.RunFrame(0.1);  // six seconds away
    EXPECT_EQ(drawn, 61) << "the picture is still drawn";
    EXPECT_EQ(counter.frames, 61);
    EXPECT_EQ(counter.fixed, steps);
    EXPECT_DOUBLE_EQ(engine.time().time, 0.1);
    EXPECT_DOUBLE_EQ(engine.time().unscaledTime, 0.1);
    EXPECT_EQ(probe.scaledWakes + probe.realWakes, 0);
    EXPECT_FLOAT_EQ(o.transform().position().x, x);

    engine.SetApplicationPaused(false);
    for (int i = 0; i < 5; ++i) engine.RunFrame(0.1);
    EXPECT_EQ(probe.scaledWakes, 1);
    EXPECT_EQ(probe.realWakes, 1);
    EXPECT_GT(o.transform().position().x, x);
    EXPECT_EQ(counter.fixed, steps + 25);
}
