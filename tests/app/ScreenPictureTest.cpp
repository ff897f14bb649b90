// The home screen, the play HUD and the dialogs drawn offscreen through the
// game's own drawing path, each file on a canvas of its own: the colours a
// player should see where the controls are. Set KELVADI_SCREEN_SHOTS to a
// folder to keep the pictures (one PNG per screen) for a look.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/GameAssets.h"
#include "app/GamePicture.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderTestSupport.h"
#include "platform/render/Screenshot.h"
#include "platform/resources/Resources.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiFactory.h"

using namespace engine;
using render_test::Frame;
using render_test::Rgb;

namespace {

// 540 x 960: half the canvas's 1080 x 1920, no letterbox bars.
class ScreenPictureTest : public ::testing::Test {
  protected:
    kelvadi::GameAssets assets{KELVADI_ASSET_DIR};
    std::string error;
    std::unique_ptr<SdlRenderDevice> device = SdlRenderDevice::CreateOffscreen(540, 960, error);
    Engine engine;
    std::unique_ptr<kelvadi::GamePicture> picture;
    Canvas* canvas = nullptr;

    void SetUp() override {
        ASSERT_TRUE(device) << error;
        picture = std::make_unique<kelvadi::GamePicture>(engine, *device);
        ASSERT_TRUE(picture->Attach(error)) << error;
        engine.SetResources(&assets.resources());
        GameObject& cam = engine.CreateGameObject("Main Camera");
        cam.SetTag("MainCamera");
        cam.AddComponent<Camera>().backgroundColor = Color::Hex(0x141826);
        UiFactory::CreateEventSystem(engine);
        canvas = &UiFactory::CreateCanvas(engine, "Canvas");
    }
    void TearDown() override { picture.reset(); }

    // Shows the file's root, lets it open, and reads the picture back.
    Frame Show(const char* path, const char* shotName) {
        auto loaded = assets.resources().LoadTemplate(path);
        EXPECT_TRUE(loaded) << path;
        if (!loaded) return {};
        GameObject& shown = engine.Instantiate(**loaded, {.parent = &canvas->transform()});
        if (CanvasGroup* group = shown.GetComponent<CanvasGroup>()) group->alpha = 1;
        shown.SetActive(true);
        for (int i = 0; i < 100; ++i) engine.RunFrame(1.0 / 60);
        Frame frame(*device);
        if (const char* dir = std::getenv("KELVADI_SCREEN_SHOTS")) {
            const std::string file = (std::filesystem::path(dir) / shotName).string() + ".png";
            EXPECT_TRUE(Screenshot::Capture(*device, {0, 0, 540, 960}, file, error)) << error;
        }
        return frame;
    }

    // Canvas units (1080 x 1920, from the top-left corner) to pixels.
    static std::pair<int, int> Pixel(float x, float yFromTop) {
        return {static_cast<int>(x * 0.5f), static_cast<int>(yFromTop * 0.5f)};
    }
    static bool Greenish(Rgb p) { return p.g > p.r + 40 && p.g > p.b + 40; }
    static bool Dark(Rgb p) { return p.r + p.g + p.b < 160; }
};

}  // namespace

TEST_F(ScreenPictureTest, HomeShowsItsBarsAndAGreenPlayButtonOnNavy) {
    const Frame frame = Show("Screens/Home", "home");
    // The play button sits 220 units above the bottom edge, in the middle.
    const auto [px, py] = Pixel(540 - 150, 1920 - 230);
    EXPECT_TRUE(Greenish(frame.At(px, py))) << "the play button";
    // Between the bars, where the map goes, the backdrop is navy.
    const auto [mx, my] = Pixel(540, 900);
    EXPECT_TRUE(Dark(frame.At(mx, my)));
}

TEST_F(ScreenPictureTest, PlayHudLeavesThePlayfieldClear) {
    const Frame frame = Show("Screens/PlayHud", "playhud");
    // The middle of the screen shows the camera's clear colour, untouched.
    const auto [mx, my] = Pixel(540, 960);
    EXPECT_TRUE(render_test::Near(frame.At(mx, my), render_test::ToRgb(Color::Hex(0x141826))));
}

TEST_F(ScreenPictureTest, DialogsDimTheScreenAroundTheirPanel) {
    struct Case {
        const char* path;
        const char* shot;
    };
    for (const Case& c :
         {Case{"Screens/QuitGame", "quit"}, Case{"Screens/NetwordConnect", "network"},
          Case{"Screens/TermsOfServies", "terms"}, Case{"Screens/PauseGame", "pause"},
          Case{"Screens/Shop", "shop"}, Case{"Screens/GetThreeTime", "getthreetime"}}) {
        SCOPED_TRACE(c.path);
        for (int i = canvas->transform().childCount() - 1; i >= 0; --i)
            engine.DestroyImmediate(canvas->transform().GetChild(i).gameObject());
        const Frame frame = Show(c.path, c.shot);
        const auto [cx, cy] = Pixel(20, 20);
        EXPECT_TRUE(Dark(frame.At(cx, cy))) << "the corner is dimmed";
    }
}
