// The gallery drawn offscreen through the game's own drawing path, checked
// at known places: the letterbox bars, a button's colour, text ink.
#include <gtest/gtest.h>

#include "app/GalleryScene.h"
#include "art/SpriteLibrary.h"
#include "helpers/RunProcess.h"
#include "platform/render/RenderTestSupport.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/SpriteAtlasTexture.h"
#include "platform/ui/AtlasSpriteLookup.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRenderer.h"

using namespace engine;
using render_test::Frame;
using render_test::Near;
using render_test::ToRgb;

namespace {

// A target wider than 9:16: 800 x 960 shows a 540 x 960 game with bars of
// 130 pixels on both sides.
struct GalleryTest : ::testing::Test {
    // Declared before device, whose initialiser writes the failure text into it.
    std::string error;
    std::unique_ptr<SdlRenderDevice> device = SdlRenderDevice::CreateOffscreen(800, 960, error);
    Engine engine;
    // Members are destroyed in reverse order, so these four go before the engine and the device
    // they were built on.
    std::unique_ptr<SpriteAtlasTexture> atlas;
    std::unique_ptr<SceneRenderer> scene;
    std::unique_ptr<AtlasSpriteLookup> lookup;
    std::unique_ptr<UiRenderer> ui;

    void SetUp() override {
        // A failed creation leaves device null; the fatal assertion stops here, before anything
        // dereferences it.
        ASSERT_TRUE(device) << error;
        atlas = std::make_unique<SpriteAtlasTexture>(*device);
        ASSERT_TRUE(atlas->Load(kelvadi::SpriteLibrary::BuildAtlas(), error)) << error;
        scene = std::make_unique<SceneRenderer>(*device);
        scene->SetSprites(atlas.get());
        lookup = std::make_unique<AtlasSpriteLookup>(*atlas);
        ui = std::make_unique<UiRenderer>(*device);
        ui->SetSpriteLookup(lookup.get());
        ui->AttachTo(*scene, engine);
        // RunFrame draws through this hook, so it is set before the first frame runs.
        engine.renderHook = [this](Engine& e) { scene->Render(e); };
        kelvadi::BuildGalleryScene(engine);
        for (int i = 0; i < 3; ++i) engine.RunFrame(1.0 / 60);
    }
    // The hook captures the fixture and uses scene, which is destroyed before engine, so it must
    // not outlive the test body.
    void TearDown() override { engine.renderHook = nullptr; }

    // Canvas units (1080 x 1920, y up) to target pixels of the viewport.
    static std::pair<int, int> Pixel(Vec2 canvas) {
        // The scale is 0.5, and y is flipped because pixel rows count downwards. The canvas centre
        // (540, 960) becomes 130 + 270 = 400 across and 480 down, the middle of the target.
        const float scale = 960.0f / 1920.0f;
        return {130 + static_cast<int>(canvas.x * scale),
                static_cast<int>((1920 - canvas.y) * scale)};
    }
};

}  // namespace

TEST_F(GalleryTest, BarsButtonColourAndTextInkShowWhereTheyShould) {
    const Frame frame(*device);
    // The game covers columns 130 to 669, so x = 20 and x = 790 both fall in the bars.
    EXPECT_TRUE(Near(frame.At(20, 480), {0, 0, 0})) << "left bar";
    EXPECT_TRUE(Near(frame.At(790, 100), {0, 0, 0})) << "right bar";

    // The swatch button, away from its label.
    const Vec2 c = kelvadi::GalleryLayout::kSwatchCentre;
    const Vec2 s = kelvadi::GalleryLayout::kSwatchSize;
    // The edges lie at 0.5 of the size from the centre, so 0.42 left and 0.35 up is still inside
    // the button, near its top left corner.
    const auto [bx, by] = Pixel({c.x - s.x * 0.42f, c.y + s.y * 0.35f});
    EXPECT_TRUE(Near(frame.At(bx, by), ToRgb(kelvadi::GalleryLayout::kSwatchColour)))
        << "swatch button";

    // Dark text ink somewhere on the white title strip.
    const Vec2 t = kelvadi::GalleryLayout::kTextCentre;
    const Vec2 ts = kelvadi::GalleryLayout::kTextSize;
    // The larger canvas y gives the smaller row, so this is the top left corner and the next one
    // the bottom right.
    const auto [x0, y0] = Pixel({t.x - ts.x / 2, t.y + ts.y / 2});
    const auto [x1, y1] = Pixel({t.x + ts.x / 2, t.y - ts.y / 2});
    int ink = 0, paper = 0;
    for (int y = y0 + 1; y < y1 - 1; ++y)
        for (int x = x0 + 1; x < x1 - 1; ++x) {
            const auto p = frame.At(x, y);
            // Channel sums: under 150 is nearly black, over 700 nearly white. Blended pixels at
            // the letters' edges usually count as neither.
            ink += p.r + p.g + p.b < 150 ? 1 : 0;
            paper += p.r + p.g + p.b > 700 ? 1 : 0;
        }
    EXPECT_GT(ink, 500) << "the title's letters";
    // Letters cover less than their background, so a mostly dark strip fails here even with plenty
    // of ink.
    EXPECT_GT(paper, ink) << "on a white strip";
}

TEST_F(GalleryTest, AClickOnTheButtonReachesItAndNotThePlayfield) {
    const Vec2 c = kelvadi::GalleryLayout::kSwatchCentre;
    // Pointer positions are in viewport pixels (the engine's screen).
    const Vec2 screen{c.x * 0.5f, (1920 - c.y) * 0.5f};
    engine.input().OnPointerDown(screen);
    // Press and release each get a frame of their own, so the pointer is seen held down over the
    // button before it is let go.
    engine.RunFrame(1.0 / 60);
    EventSystem* events = EventSystem::Find(engine);
    ASSERT_NE(events, nullptr);
    EXPECT_TRUE(events->IsPointerOverGameObject());
    engine.input().OnPointerUp(screen);
    engine.RunFrame(1.0 / 60);
    GameObject* button = engine.Find("Swatch button");
    ASSERT_NE(button, nullptr);
    auto* label = button->transform().GetChild(0).gameObject().GetComponent<Text>();
    // The label carries the press count, so 1 shows that the click arrived exactly once.
    EXPECT_EQ(label->text, "Pressed 1");
}

TEST(GalleryCommandLine, WritesAScreenshotHeadless) {
    const std::string file = ::testing::TempDir() + "/gallery.png";
    const auto r =
        testing_helpers::RunKelvadi("--gallery --headless --frames 5 --screenshot " + file);
    EXPECT_EQ(r.exitCode, 0) << r.output;
    const auto png = render_test::ReadPngSize(file);
    ASSERT_TRUE(png.valid);
    // The cast keeps this from being an integer division, which would give 0 for a portrait
    // picture.
    EXPECT_NEAR(static_cast<double>(png.width) / png.height, 9.0 / 16.0, 0.01);
}
