/*
 * Checks how the window driver links SDL to the engine: a test opens the driver, may queue made-up
 * SDL events, runs some frames, then reads the engine's input, clock or pause state, the pacing or
 * a screenshot. The fixture shares one engine, camera, driver and scene renderer between these
 * steps. Open has to come before frames can run, because the scene renderer draws on the device
 * the driver has from then on. Queued events take effect inside Run, so the order is push, run,
 * read.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/render/RenderTestSupport.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/sdl/SdlRenderDevice.h"
#include "platform/sdl/SdlWindowDriver.h"

using namespace engine;
using namespace render_test;

namespace {

class SdlWindowDriverTest : public ::testing::Test {
  protected:
    void SetUp() override {
        UseOffscreenVideo();
        GameObject& o = engine.CreateGameObject("Main Camera");
        o.SetTag("MainCamera");
        // Off the origin on purpose: a conversion that forgot the camera's position would give (0,
        // 0) at the centre and not (3, -2).
        o.transform().SetPosition(Vec3{3, -2});
        camera = &o.AddComponent<Camera>();
    }

    // The assertion leaves this helper when opening fails, so the device is asked for only after a
    // successful Open. The hook then draws the scene whenever the engine renders a frame.
    void Open(SdlWindowOptions options = {}) {
        std::string error;
        ASSERT_TRUE(driver.Open(options, error)) << error;
        scene = std::make_unique<SceneRenderer>(driver.device());
        engine.renderHook = [this](Engine& e) { scene->Render(e); };
    }

    std::string TempPath(const std::string& name) const {
        return (std::filesystem::path(::testing::TempDir()) / name).string();
    }

    // SDL_PushEvent returns 1 only for a queued event; 0 means an event filter dropped it, so
    // comparing with 1 catches that as well as errors.
    static void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
    // SDL_Event is a union, so only the member that belongs to the type is filled. A which of 0
    // stands for an ordinary mouse, while SDL_TOUCH_MOUSEID marks events derived from touches.
    static SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.which = which;
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.which = which;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
        }
        return e;
    }
    static SDL_Event Key(SDL_Keycode key, Uint16 mod = KMOD_NONE) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = key;
        e.key.keysym.mod = mod;
        return e;
    }
    static SDL_Event Window(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        return e;
    }

    // The order of these members matters: the driver is built on the engine and the scene on the
    // driver's device, and destruction runs in reverse, so the scene goes before the device it
    // uses.
    Engine engine;
    Camera* camera = nullptr;
    SdlWindowDriver driver{engine};
    std::unique_ptr<SceneRenderer> scene;
};

TEST_F(SdlWindowDriverTest, RunsTheAskedFramesInAWindowAndEndsCleanly) {
    Open();
    EXPECT_FALSE(driver.offscreen());
    EXPECT_EQ(driver.Run(5), 5);
    EXPECT_EQ(engine.time().frameCount, 5);
    EXPECT_EQ(engine.screenWidth(), 540);
    EXPECT_EQ(engine.screenHeight(), 960);
    EXPECT_GT(engine.time().unscaledDeltaTime, 0.0f) << "a measured frame time";
}

// Whether a GL or EGL library is mapped into this process.
bool GlLoaded() {
    // Linux lists the process's mapped files here, one per line. Where the file does not exist the
    // loop ends at once and the answer is false.
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line))
        if (line.find("/libGL") != std::string::npos || line.find("/libEGL") != std::string::npos)
            return true;
    return false;
}

TEST_F(SdlWindowDriverTest, ASoftwareRendererWindowLoadsNoGlLibraries) {
    // A library mapped earlier can stay mapped, so the check after the run would say nothing about
    // this window.
    if (GlLoaded()) GTEST_SKIP() << "an earlier test in this process loaded GL already";
    // SDL reads the hint when it creates the renderer, so it must be set before Open. It is global
    // to the process, hence the reset straight afterwards, which is reached even if Open fails.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    Open();
    SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
    EXPECT_STREQ(dynamic_cast<SdlRenderDevice&>(driver.device()).rendererName(), "software");
    EXPECT_EQ(driver.Run(2), 2);
    EXPECT_FALSE(GlLoaded()) << "the window's surface went through a GL renderer";
}

TEST_F(SdlWindowDriverTest, TheFrameCapHoldsWhereVsyncIsNotHonoured) {
    // SDL's offscreen video driver reports vsync and ignores it.
    Open();
    driver.SetTargetFrameRate(60);
    driver.Run(FramePacer::kProbeFrames + 1);  // the loop finds out that vsync is ignored
    EXPECT_EQ(driver.pacing(), FramePacer::Mode::Sleep);
    // Timing starts after the probing frames, so only frames paced by sleeping count. 30 frames at
    // 60 per second take 0.5 s; the bound of 0.45 leaves a tenth for timer slack, and there is no
    // upper bound because a busy machine can only be slower.
    const auto start = std::chrono::steady_clock::now();
    driver.Run(30);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_GE(seconds, 0.45);
}

TEST_F(SdlWindowDriverTest, PointerReachesTheGameInViewportPixelsThroughTheLetterbox) {
    SdlWindowOptions options;
    options.width = 1000;  // viewport 540 x 960 from x = 230
    options.height = 960;
    Open(options);
    Input& input = engine.input();

    // A click at the window's centre is the camera's centre.
    Push(Mouse(SDL_MOUSEBUTTONDOWN, 500, 480));
    driver.Run(1);
    ASSERT_TRUE(input.GetPointerDown());
    // The bar is taken off x: 500 - 230 = 270, half of the viewport's 540. The viewport is as high
    // as the window, so y stays 480.
    EXPECT_EQ(input.pointerPosition(), Vec2(270, 480));
    EXPECT_EQ(camera->ScreenToWorldPoint(input.pointerPosition()), Vec3(3, -2));

    // Dragged into the left bar and released there: clamped onto the edge.
    Push(Mouse(SDL_MOUSEMOTION, 100, 300));
    driver.Run(1);
    EXPECT_TRUE(input.GetPointer());
    // 100 - 230 = -130 is clamped to 0, and the press is still held although the pointer is on the
    // bar.
    EXPECT_EQ(input.pointerPosition(), Vec2(0, 300));
    Push(Mouse(SDL_MOUSEBUTTONUP, 990, 300));
    driver.Run(1);
    EXPECT_TRUE(input.GetPointerUp());
    // 990 - 230 = 760 is clamped to 539, the last pixel of a viewport that is 540 wide.
    EXPECT_EQ(input.pointerPosition(), Vec2(539, 300));

    // A press on a bar, and mouse events SDL makes up from touches, are not
    // presses of the game.
    Push(Mouse(SDL_MOUSEBUTTONDOWN, 100, 300));
    // This position lies inside the viewport, so the event's source is the only reason to ignore
    // it.
    Push(Mouse(SDL_MOUSEBUTTONDOWN, 500, 300, SDL_TOUCH_MOUSEID));
    driver.Run(1);
    EXPECT_FALSE(input.GetPointerDown());
    // The matching press was ignored, so its release must not show up as a pointer up either.
    Push(Mouse(SDL_MOUSEBUTTONUP, 100, 300));
    driver.Run(1);
    EXPECT_FALSE(input.GetPointerUp());

    // The first touch is the pointer; a second finger is not, nor a touch
    // SDL makes up from the mouse.
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.touchId = SDL_MOUSE_TOUCHID;
    // SDL gives finger positions as fractions of the window, not as pixels.
    finger.tfinger.x = 0.5f;
    finger.tfinger.y = 0.5f;
    Push(finger);
    driver.Run(1);
    EXPECT_FALSE(input.GetPointerDown());
    finger.tfinger.touchId = 1;
    finger.tfinger.fingerId = 7;
    finger.tfinger.y = 0.25f;
    Push(finger);
    // Both fingers go down within one frame, and the one queued first becomes the pointer. The
    // second would be at 0.3 * 1000 - 230 = 70, also inside the viewport, so a mix-up would show
    // in x.
    SDL_Event other = finger;
    other.tfinger.fingerId = 8;
    other.tfinger.x = 0.3f;
    Push(other);
    driver.Run(1);
    EXPECT_TRUE(input.GetPointerDown());
    // 0.5 * 1000 - 230 = 270 and 0.25 * 960 = 240.
    EXPECT_EQ(input.pointerPosition(), Vec2(270, 240));
    // Lifting the second finger must not end the press that the first one still holds.
    other.type = SDL_FINGERUP;
    Push(other);
    driver.Run(1);
    EXPECT_FALSE(input.GetPointerUp());
    EXPECT_TRUE(input.GetPointer());
}

TEST_F(SdlWindowDriverTest, EveryPointerEventOfAFrameReachesTheGameInOrder) {
    Open();
    Input& input = engine.input();
    // The default window is exactly the 540 x 960 viewport, so these coordinates arrive unchanged.
    // All five events are queued before a single frame.
    Push(Mouse(SDL_MOUSEMOTION, 200, 100));  // hovering
    Push(Mouse(SDL_MOUSEBUTTONDOWN, 270, 500));
    Push(Mouse(SDL_MOUSEMOTION, 270, 600));
    Push(Mouse(SDL_MOUSEMOTION, 270, 520));
    Push(Mouse(SDL_MOUSEBUTTONUP, 270, 510));
    driver.Run(1);
    using K = PointerEvent::Kind;
    // The drag to 600 and back to 520 is visible only in this list; keeping just the latest
    // position would lose it.
    EXPECT_EQ(input.pointerEvents(), (std::vector<PointerEvent>{{K::Move, {200, 100}},
                                                                {K::Down, {270, 500}},
                                                                {K::Move, {270, 600}},
                                                                {K::Move, {270, 520}},
                                                                {K::Up, {270, 510}}}));
    EXPECT_EQ(input.pointerDownPosition(), Vec2(270, 500));
    EXPECT_EQ(input.pointerUpPosition(), Vec2(270, 510));
}

TEST_F(SdlWindowDriverTest, KeysWindowEventsAndClosingReachTheEngine) {
    Open();
    Push(Key(SDLK_ESCAPE));
    driver.Run(1);
    EXPECT_TRUE(engine.input().GetBackKeyDown());

    Push(Window(SDL_WINDOWEVENT_FOCUS_LOST));
    driver.Run(1);
    EXPECT_TRUE(engine.applicationPaused());
    Push(Window(SDL_WINDOWEVENT_FOCUS_GAINED));
    // Focus gained would end the pause by itself, but the window is minimised in the same frame.
    // The pause lifts only when neither reason is left, which takes the restore below.
    Push(Window(SDL_WINDOWEVENT_MINIMIZED));
    driver.Run(1);
    EXPECT_TRUE(engine.applicationPaused()) << "still minimised";
    Push(Window(SDL_WINDOWEVENT_RESTORED));
    driver.Run(1);
    EXPECT_FALSE(engine.applicationPaused());
    SDL_Event background{};
    background.type = SDL_APP_WILLENTERBACKGROUND;
    Push(background);
    driver.Run(1);
    EXPECT_TRUE(engine.applicationPaused());
    background.type = SDL_APP_DIDENTERFOREGROUND;
    Push(background);
    driver.Run(1);
    EXPECT_FALSE(engine.applicationPaused());

    // F11 and Alt+Enter switch the same state, so the second shortcut undoes the first.
    Push(Key(SDLK_F11));
    driver.Run(1);
    EXPECT_TRUE(driver.fullscreen());
    Push(Key(SDLK_RETURN, KMOD_LALT));
    driver.Run(1);
    EXPECT_FALSE(driver.fullscreen());

    // Closing: the frame in progress finishes, then the loop ends.
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    // With -1 the run has no frame limit, so it is the quit event that makes it return, after one
    // frame.
    EXPECT_EQ(driver.Run(-1), 1);
    EXPECT_TRUE(engine.quitRequested());
}

TEST_F(SdlWindowDriverTest, ScreenshotIsTheViewportAfterTheAskedFrame) {
    SdlWindowOptions options;
    options.width = 1000;
    options.height = 960;
    Open(options);
    camera->backgroundColor = Color(1, 0, 0);
    const std::string path = TempPath("window_shot.png");
    // A picture left by an earlier run would make the existence check below pass without anything
    // being written.
    std::filesystem::remove(path);
    driver.SetScreenshot(path, 2);
    int framesAtShot = 0;
    // The callback looks at frame 2 while the run goes on to 4, so a picture written only at the
    // end would be noticed. The result stays 0 if frame 2 never comes and turns -1 if the file is
    // not there yet.
    driver.Run(4, [&](int64_t frame) {
        if (frame == 2) framesAtShot = std::filesystem::exists(path) ? 2 : -1;
    });
    EXPECT_EQ(framesAtShot, 2) << "written after the second frame";
    EXPECT_EQ(driver.screenshotState(), SdlWindowDriver::ScreenshotState::Written);
    const PngSize size = ReadPngSize(path);
    ASSERT_TRUE(size.valid);
    // The window is 1000 wide, so a width of 540 shows that the bars are left out of the picture.
    EXPECT_EQ(size.width, 540u);
    EXPECT_EQ(size.height, 960u);
}

TEST_F(SdlWindowDriverTest, OffscreenRunsTheSameDrawingWithoutAWindow) {
    SdlWindowOptions options;
    options.offscreen = true;
    options.width = 180;
    options.height = 320;
    Open(options);
    EXPECT_TRUE(driver.offscreen());
    std::string error;
    SpriteAtlasTexture atlas(driver.device());
    LoadTestAtlas(atlas);
    // The atlas is handed over by address, so it has to live until the last Run below.
    scene->SetSprites(&atlas);
    auto& s = engine.CreateGameObject("s").AddComponent<SpriteRenderer>();
    s.sprite = "square";
    s.transform().SetPosition(Vec3{3, -2});  // the camera's centre
    s.color = Color(0, 0, 1);

    const std::string path = TempPath("offscreen_shot.png");
    driver.SetScreenshot(path);  // after the last frame
    EXPECT_EQ(driver.Run(3), 3);
    // Offscreen frames advance the clock by a constant step rather than by measured time, which is
    // why an exact comparison works here.
    EXPECT_DOUBLE_EQ(engine.time().unscaledTime, 3 * SdlWindowDriver::kOffscreenFrameTime);
    EXPECT_EQ(driver.screenshotState(), SdlWindowDriver::ScreenshotState::Written);
    const PngSize size = ReadPngSize(path);
    EXPECT_TRUE(size.valid);
    EXPECT_EQ(size.width, 180u);
    EXPECT_EQ(size.height, 320u);
    EXPECT_TRUE(Near(Frame(driver.device()).At(90, 160), {0, 0, 255}));
}

TEST_F(SdlWindowDriverTest, ScreenshotFailuresAreReportedNotFatal) {
    SdlWindowOptions options;
    options.offscreen = true;
    Open(options);
    testing::internal::CaptureStderr();
    driver.SetScreenshot("/nonexistent-folder/shot.png");
    EXPECT_EQ(driver.Run(2), 2);
    EXPECT_EQ(driver.screenshotState(), SdlWindowDriver::ScreenshotState::Failed);
    // Frame 10 is out of reach in a run of 2, and a request that was never met counts as failed
    // when the run ends.
    driver.SetScreenshot(TempPath("never.png"), 10);
    EXPECT_EQ(driver.Run(2), 2);
    EXPECT_EQ(driver.screenshotState(), SdlWindowDriver::ScreenshotState::Failed);
    const std::string log = testing::internal::GetCapturedStderr();
    // Both requests leave the same state, so the paths in the log tell that each failure was
    // reported.
    EXPECT_NE(log.find("/nonexistent-folder/shot.png"), std::string::npos) << log;
    EXPECT_NE(log.find("never.png"), std::string::npos) << log;
}

TEST_F(SdlWindowDriverTest, OpenRefusesBadSizesAndASecondOpen) {
    std::string error;
    SdlWindowOptions bad;
    // The height keeps its default of 960, hence the 0x960 expected in the message.
    bad.width = 0;
    EXPECT_FALSE(driver.Open(bad, error));
    EXPECT_NE(error.find("0x960"), std::string::npos) << error;
    EXPECT_FALSE(driver.isOpen());
    EXPECT_EQ(driver.Run(3), 0) << "nothing to run in";
    // A refused Open leaves the driver closed but still usable, so correct options work
    // afterwards.
    Open();
    EXPECT_FALSE(driver.Open({}, error));
}

}  // namespace
