#include <gtest/gtest.h>

#include "platform/engine/Engine.h"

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
