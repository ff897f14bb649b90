#include <gtest/gtest.h>

#include "platform/core/Transform.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"

using namespace engine;

namespace {

// What a game component sees of the pointer, frame by frame.
class PointerProbe : public Component {
    KV_COMPONENT(PointerProbe)
  public:
    int downs = 0, ups = 0, heldFrames = 0, backs = 0;
    void Update() override {
        const Input& in = engine().input();
        downs += in.GetPointerDown();
        ups += in.GetPointerUp();
        heldFrames += in.GetPointer();
        backs += in.GetBackKeyDown();
    }
};

class PauseProbe : public Component {
    KV_COMPONENT(PauseProbe)
  public:
    std::vector<bool> seen;
    void OnApplicationPause(bool paused) override { seen.push_back(paused); }
};

}  // namespace

TEST(Input, EventsAreLatchedOncePerFrameAndAQuickTapIsNotLost) {
    Engine engine;
    auto& probe = engine.CreateGameObject("p").AddComponent<PointerProbe>();
    engine.input().OnPointerDown({10, 10});
    engine.RunFrame(0.016);
    engine.RunFrame(0.016);  // held, no new press
    engine.input().OnPointerMove({20, 20});
    engine.input().OnPointerUp({20, 20});
    engine.RunFrame(0.016);
    EXPECT_EQ(probe.downs, 1);
    EXPECT_EQ(probe.ups, 1);
    EXPECT_EQ(probe.heldFrames, 2);
    EXPECT_EQ(engine.input().pointerPosition(), Vec2(20, 20));

    engine.input().OnPointerDown({5, 5});
    engine.input().OnPointerUp({5, 5});
    engine.input().OnBackKey();
    engine.RunFrame(0.016);
    EXPECT_EQ(probe.downs, 2);
    EXPECT_EQ(probe.ups, 2);
    EXPECT_EQ(probe.backs, 1);
    engine.RunFrame(0.016);
    EXPECT_EQ(probe.backs, 1) << "the back key is reported in one frame only";
}

TEST(Input, TheCameraMapsScreenPixelsToWorldPoints) {
    Engine engine;
    engine.SetScreenSize(540, 960);
    GameObject& cam = engine.CreateGameObject("Main Camera");
    cam.SetTag("MainCamera");
    auto& camera = cam.AddComponent<Camera>();
    camera.orthographicSize = 8;
    cam.transform().SetPosition({1, 2, -10});
    ASSERT_EQ(engine.mainCamera(), &camera);

    const Vec3 centre = camera.ScreenToWorldPoint({270, 480});
    EXPECT_NEAR(centre.x, 1, 1e-5);
    EXPECT_NEAR(centre.y, 2, 1e-5);
    EXPECT_EQ(centre.z, 0);
    const Vec3 topLeft = camera.ScreenToWorldPoint({0, 0});
    EXPECT_NEAR(topLeft.x, 1 - 8 * 540.0f / 960.0f, 1e-5);
    EXPECT_NEAR(topLeft.y, 2 + 8, 1e-5);
    const Vec2 back = camera.WorldToScreenPoint(topLeft);
    EXPECT_NEAR(back.x, 0, 1e-3);
    EXPECT_NEAR(back.y, 0, 1e-3);
}

TEST(Input, ApplicationPauseReachesAwakeComponentsOncePerChange) {
    Engine engine;
    auto& probe = engine.CreateGameObject("p").AddComponent<PauseProbe>();
    engine.SetApplicationPaused(true);
    engine.SetApplicationPaused(true);
    engine.SetApplicationPaused(false);
    EXPECT_EQ(probe.seen, (std::vector<bool>{true, false}));
}
