/*
 * Runs whole frames on small scenes and checks what the engine calls, how often and in what order.
 * Probe components count their callbacks or log them, and the tests compare the results with
 * numbers worked out from the frame lengths. The topics are callback order across many components,
 * fixed steps under time scaling and stalls, scene loading, and the paused application. A fixed
 * step is 0.02 s of game time, which the expected step counts build on.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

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

// Writes each callback it gets into a shared log, as "F3", "U3", "L3".
std::vector<std::string> gCalls;
// The log is a global shared by all loggers, so it shows order across components as well as within
// one. A test must clear it before the frame it wants to measure.
class CallLogger : public Component {
    KV_COMPONENT(CallLogger)
  public:
    int id = 0;
    Component* switchOff = nullptr;  // switched off in this one's Update
    void FixedUpdate() override { gCalls.push_back("F" + std::to_string(id)); }
    void Update() override {
        gCalls.push_back("U" + std::to_string(id));
        // Runs in the middle of the Update walk, so a target later in the walk loses its Update in
        // this very frame.
        if (switchOff) switchOff->SetEnabled(false);
    }
    void LateUpdate() override { gCalls.push_back("L" + std::to_string(id)); }
};
// Takes only LateUpdate: the other walks learn to pass it by.
class LateLogger : public Component {
    KV_COMPONENT(LateLogger)
  public:
    int id = 0;
    void LateUpdate() override { gCalls.push_back("L" + std::to_string(id)); }
};
// Takes no callback at all.
class Idle : public Component {
    KV_COMPONENT(Idle)
};

}  // namespace

// Scenes hold thousands of components, most of them off or idle; the walks
// pass those by several at a time and must still reach every other one in
// order, including one just behind a component its neighbour switched off.
TEST(FrameLoop, EachWalkReachesEveryComponentThatTakesItsCallbackInOrder) {
    Engine engine;
    std::vector<std::pair<int, bool>> takers;  // id, late only
    CallLogger* at17 = nullptr;
    CallLogger* at18 = nullptr;
    // The remainders mix the population: objects 1, 6, 11 and so on get no logger, 2, 9, 23 and so
    // on get a LateLogger, and the rest get a CallLogger. Every third object also carries an Idle
    // in front of these.
    for (int i = 0; i < 40; ++i) {
        GameObject& o = engine.CreateGameObject("o" + std::to_string(i));
        if (i % 3 == 0) o.AddComponent<Idle>();
        if (i % 5 == 1) continue;
        if (i % 7 == 2) {
            o.AddComponent<LateLogger>().id = i;
            takers.push_back({i, true});
            continue;
        }
        auto& logger = o.AddComponent<CallLogger>();
        logger.id = i;
        if (i == 33) logger.SetEnabled(false);
        if (i == 17) at17 = &logger;
        if (i == 18) at18 = &logger;
        // Appended in creation order, which is also the order expected within each walk.
        takers.push_back({i, false});
    }
    ASSERT_TRUE(at17 && at18);
    for (int i = 0; i < 3; ++i) engine.RunFrame(1.0 / 60);  // every idle callback found out
    at17->switchOff = at18;                                 // later in the same walk
    gCalls.clear();
    // The three warm-up frames add up to 0.05 s, which is two steps with 0.01 s left over. Adding
    // 0.02 s gives 0.03 s, so exactly one more step runs, with half a step of margin on either
    // side against rounding.
    engine.RunFrame(0.02);  // one fixed step

    std::vector<std::string> expected;
    // Each callback kind finishes its walk over all components before the next kind begins, so the
    // kind is the outer loop.
    for (const char kind : {'F', 'U', 'L'})
        for (const auto& [id, lateOnly] : takers) {
            // Component 33 was off from the start. Component 18 still gets its FixedUpdate,
            // because 17 switches it off only in the Update walk that follows, and it then misses
            // both Update and LateUpdate.
            if (id == 33 || (id == 18 && kind != 'F') || (lateOnly && kind != 'L')) continue;
            expected.push_back(kind + std::to_string(id));
        }
    EXPECT_EQ(gCalls, expected);
}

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
        // Update runs once per frame whatever the scale, even at 0 where no fixed step happens.
        EXPECT_EQ(counter.frames, c.frames);
        EXPECT_EQ(engine.time().fixedStepCount, c.expectedSteps);
    }
}

TEST(FrameLoop, AStallIsCappedInsteadOfReplayedInFull) {
    Engine engine;
    auto& counter = engine.CreateGameObject("c").AddComponent<StepCounter>();
    // Replayed in full, 5 s would be 250 steps of 0.02 s in one frame.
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
    // A Ref can still be tested after its object is gone, where a plain reference would dangle.
    Ref<GameObject> loose(&engine.CreateGameObject("loose"));
    EXPECT_TRUE(engine.LoadScene("Main"));
    EXPECT_EQ(built, 1);
    EXPECT_FALSE(loose);
    EXPECT_NE(engine.Find("root"), nullptr);
    EXPECT_NE(engine.Find("scene object"), nullptr);
    // A name that was never registered is reported by the return value.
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
    // One running frame of 0.1 s makes five fixed steps and leaves the tween and both waits partly
    // done, so the pause has something to hold up.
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
    // Both waits need 0.5 s and six seconds went by outside, so even the real-time wait must
    // ignore the paused frames.
    EXPECT_EQ(probe.scaledWakes + probe.realWakes, 0);
    EXPECT_FLOAT_EQ(o.transform().position().x, x);

    engine.SetApplicationPaused(false);
    // Another 0.5 s brings both clocks to 0.6 s, past the waits, while the one-second tween is
    // still moving. Five frames of five steps give the 25 extra steps.
    for (int i = 0; i < 5; ++i) engine.RunFrame(0.1);
    EXPECT_EQ(probe.scaledWakes, 1);
    EXPECT_EQ(probe.realWakes, 1);
    EXPECT_GT(o.transform().position().x, x);
    EXPECT_EQ(counter.fixed, steps + 25);
}
