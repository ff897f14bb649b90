/*
 * Feeds raw pointer, key and pause events into the engine and checks what components and callers
 * see of them after a frame. Pointer and key events are queued between frames, and RunFrame turns
 * them into the state of that one frame, so each test posts events first, runs a frame and then
 * reads. The camera test covers the way from pixels to world points and back, and the pause test
 * needs no frame at all.
 */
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
        // The getters return bool, so each adds 1 for a frame in which it holds.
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

// Frame one sees the press and the hold, frame two only the hold, and frame three only the
// release, which gives one down, one up and two held frames.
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

    // Press and release both arrive before the next frame. Looking only at the final state would
    // find the pointer up and miss the tap.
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
    // This is half the visible height in world units. The half width follows from the aspect
    // ratio: 8 * 540 / 960 = 4.5.
    camera.orthographicSize = 8;
    cam.transform().SetPosition({1, 2, -10});
    ASSERT_EQ(engine.mainCamera(), &camera);

    const Vec3 centre = camera.ScreenToWorldPoint({270, 480});
    EXPECT_NEAR(centre.x, 1, 1e-5);
    EXPECT_NEAR(centre.y, 2, 1e-5);
    EXPECT_EQ(centre.z, 0);
    // Pixel (0, 0) is the top left and screen y runs downwards while world y runs upwards. With
    // the camera at (1, 2) the corner lies at (1 - 4.5, 2 + 8) = (-3.5, 10).
    const Vec3 topLeft = camera.ScreenToWorldPoint({0, 0});
    EXPECT_NEAR(topLeft.x, 1 - 8 * 540.0f / 960.0f, 1e-5);
    EXPECT_NEAR(topLeft.y, 2 + 8, 1e-5);
    const Vec2 back = camera.WorldToScreenPoint(topLeft);
    // The tolerance is wider here because the result is in pixels: 960 pixels cover 16 units, so a
    // world error grows sixtyfold.
    EXPECT_NEAR(back.x, 0, 1e-3);
    EXPECT_NEAR(back.y, 0, 1e-3);
}

TEST(Input, ApplicationPauseReachesAwakeComponentsOncePerChange) {
    Engine engine;
    auto& probe = engine.CreateGameObject("p").AddComponent<PauseProbe>();
    engine.SetApplicationPaused(true);
    engine.SetApplicationPaused(true);
    engine.SetApplicationPaused(false);
    // The second true changes nothing and is not delivered. The list is already complete without a
    // frame, so the callback runs inside SetApplicationPaused.
    EXPECT_EQ(probe.seen, (std::vector<bool>{true, false}));
}

TEST(Input, EveryPointerEventOfAFrameIsKeptInOrderWithThePressAndReleaseWhereTheyHappened) {
    // A fast drag: press, two moves and the release between two frames.
    Engine engine;
    Input& input = engine.input();
    input.OnPointerDown({270, 500});
    input.OnPointerMove({270, 600});
    input.OnPointerMove({270, 520});
    input.OnPointerUp({270, 510});
    input.OnPointerMove({300, 300});  // the mouse hovers on after the release
    engine.RunFrame(0.016);
    using K = PointerEvent::Kind;
    EXPECT_EQ(input.pointerEvents(), (std::vector<PointerEvent>{{K::Down, {270, 500}},
                                                                {K::Move, {270, 600}},
                                                                {K::Move, {270, 520}},
                                                                {K::Up, {270, 510}},
                                                                {K::Move, {300, 300}}}));
    EXPECT_TRUE(input.GetPointerDown());
    EXPECT_TRUE(input.GetPointerUp());
    // The release has already happened by the end of the frame's events, so the pointer does not
    // count as held although it was pressed in this frame.
    EXPECT_FALSE(input.GetPointer());
    // The press and release keep their own places, while pointerPosition() follows the last event,
    // here the hover.
    EXPECT_EQ(input.pointerDownPosition(), Vec2(270, 500));
    EXPECT_EQ(input.pointerUpPosition(), Vec2(270, 510));
    EXPECT_EQ(input.pointerPosition(), Vec2(300, 300));

    engine.RunFrame(0.016);
    EXPECT_TRUE(input.pointerEvents().empty()) << "each event is reported in one frame only";
    EXPECT_EQ(input.pointerPosition(), Vec2(300, 300));

    // A stalled loop does not hoard moves: they merge, presses and
    // releases stay.
    input.OnPointerDown({1, 1});
    // Neighbouring moves have different positions, so the merging cannot depend on equal
    // coordinates.
    for (int i = 0; i < 10000; ++i) input.OnPointerMove({float(i % 500), 2});
    input.OnPointerUp({7, 7});
    engine.RunFrame(0.016);
    // The bound leaves one place above the limit, because the release must be kept even when moves
    // have filled the frame.
    EXPECT_LE(input.pointerEvents().size(), Input::kMaxEventsPerFrame + 1);
    EXPECT_EQ(input.pointerEvents().front(), (PointerEvent{K::Down, {1, 1}}));
    EXPECT_EQ(input.pointerEvents().back(), (PointerEvent{K::Up, {7, 7}}));
}
