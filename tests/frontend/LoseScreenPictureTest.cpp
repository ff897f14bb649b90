// The lose screen and a too-hard dialog as the player sees them, drawn
// offscreen by the game's own drawing path and checked at known places.
// The pictures are kept in the test's temporary folder for a look.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/GamePicture.h"
#include "data/UserEmpty.h"
#include "helpers/GameHarness.h"
#include "helpers/LoseScreens.h"
#include "platform/render/RenderTestSupport.h"
#include "platform/render/Screenshot.h"
#include "platform/ui/Canvas.h"

using namespace testing_helpers;
using namespace kelvadi;
using render_test::Rgb;

namespace {

// Draws the running game into an offscreen device and reads single pixels back. Places are given
// relative to named objects, so a check survives a moved button as long as its colours stay.
struct LoseScreenPicture : ::testing::Test {
    // Shared by device creation, attaching and capturing, each of which puts its reason here for
    // the failure message.
    std::string error;
    std::unique_ptr<engine::SdlRenderDevice> device;
    std::unique_ptr<GameHarness> game;
    std::unique_ptr<LoseScreens> screens;
    std::unique_ptr<GamePicture> picture;

    void SetUp() override {
        // Has to come before the device is created, as the video driver is chosen by then.
        render_test::UseOffscreenVideo();
        device = engine::SdlRenderDevice::CreateOffscreen(540, 960, error);
        ASSERT_TRUE(device) << error;
        game = std::make_unique<GameHarness>(HarnessOptions{.playLevel = 3});
        screens = std::make_unique<LoseScreens>(*game);
        // Built last because it needs both the game's engine and the device.
        picture = std::make_unique<GamePicture>(game->engine(), *device);
        ASSERT_TRUE(picture->Attach(error)) << error;
    }
    void TearDown() override {
        // Reverse order of the setup: the picture refers to the engine and the screens to the
        // game, so both go before it. The device is left to the fixture's own destruction, after
        // this.
        picture.reset();
        screens.reset();
        game.reset();
    }

    // Steps one frame, saves the picture and returns the pixels for the checks. It therefore moves
    // game time on a little, which matters for tests that wait close to a limit.
    render_test::Frame Shot(const std::string& name) {
        game->RunFrames(1);
        const std::filesystem::path png = std::filesystem::path(::testing::TempDir()) / name;
        // EXPECT and not ASSERT, since gtest's fatal checks cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(engine::Screenshot::Capture(*device, {0, 0, 540, 960}, png.string(), error))
            << error;
        return render_test::Frame(*device);
    }
    // The pixel at a point of the named object's rectangle: (0, 0) its
    // centre, (±0.5, ±0.5) its corners.
    Rgb At(const render_test::Frame& frame, engine::GameObject& root, const std::string& name,
           engine::Vec2 where = {0, 0}) {
        auto* rect = LoseScreens::Named(root, name).GetComponent<engine::RectTransform>();
        const engine::UiRect r = rect->GetWorldRect();
        // The canvas is reached as the parent of the play screen's group. Its conversion is needed
        // because the rectangle is in canvas units and the frame in pixels.
        const engine::Canvas* canvas = screens->home()
                                           .gamePlayCanvas->transform()
                                           .parent()
                                           ->gameObject()
                                           .GetComponent<engine::Canvas>();
        // The offset is a share of the size: in a rectangle 200 wide and 50 high, (0.4, -0.1) lies
        // 80 to the right of the centre and 5 off it vertically.
        const engine::Vec2 p = canvas->CanvasToScreen(
            r.center() + engine::Vec2{r.width * where.x, r.height * where.y});
        return frame.At(static_cast<int>(p.x), static_cast<int>(p.y));
    }
    // Light pixels (letters) in the named object's rectangle.
    int Ink(const render_test::Frame& frame, engine::GameObject& root, const std::string& name) {
        int ink = 0;
        for (float y = -0.4f; y <= 0.4f; y += 0.05f)
            for (float x = -0.45f; x <= 0.45f; x += 0.01f) {
                const Rgb p = At(frame, root, name, {x, y});
                // The channels must add up to more than 600 of 765, so (210, 210, 210) counts as a
                // letter while a full yellow of (255, 220, 60) does not.
                ink += p.r + p.g + p.b > 600 ? 1 : 0;
            }
        return ink;
    }
};

// The colour tests use wide ranges or differences between channels instead of exact values, which
// leaves room for shading and smoothed edges.
bool IsYellow(Rgb p) {
    return p.r > 190 && p.g > 150 && p.b < 120;
}
bool IsGreen(Rgb p) {
    // Green has to lead both others: (80, 150, 100) passes with leads of 70 and 50, while (100,
    // 150, 100) fails on red.
    return p.g > p.r + 60 && p.g > p.b + 40;
}
bool IsBlue(Rgb p) {
    return p.b > p.r + 90 && p.b > p.g + 20;
}
bool IsRed(Rgb p) {
    return p.r > p.g + 90 && p.r > p.b + 60;
}
// The dark navy of the panels and the dimmed play screen behind them.
bool IsNavy(Rgb p) {
    // Blue must be at least as strong as red, which keeps dark browns and reds out.
    return p.r < 60 && p.g < 60 && p.b < 90 && p.b >= p.r;
}

::testing::AssertionResult Holds(bool (*test)(Rgb), Rgb p, const char* what) {
    // Returns an AssertionResult instead of a bool so that a failure prints the colour found, not
    // just that the check was false.
    if (test(p)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << what << ": got (" << p.r << ", " << p.g << ", " << p.b << ")";
}

}  // namespace

TEST_F(LoseScreenPicture, TheLoseScreenShowsItsTextFirstAndItsButtonsAfterTheSecond) {
    // With a hint in stock the screen offers the button that uses it, which the yellow check below
    // relies on.
    UserEmpty::Hint = 1;
    engine::GameObject& lose = screens->lose();
    lose.SetActive(true);
    // A tenth of a second short of the switch. The frame that Shot adds still falls before it.
    game->RunSeconds(0.9);
    {
        const render_test::Frame frame = Shot("lose-screen-waiting.png");
        EXPECT_GT(Ink(frame, lose, "obj_text_lose"), 40) << "the text of the second";
        // Samples a place that the buttons cover later, so bare panel here means they are still
        // hidden.
        EXPECT_TRUE(Holds(IsNavy, At(frame, lose, "Panel", {0, -0.4f}), "no buttons yet"));
    }
    game->RunSeconds(0.5);
    const render_test::Frame frame = Shot("lose-screen.png");
    EXPECT_GT(Ink(frame, lose, "Title"), 100) << "\"Level failed\"";
    EXPECT_TRUE(Holds(IsRed, At(frame, lose, "Broken heart", {-0.2f, 0.1f}), "the heart"));
    EXPECT_TRUE(Holds(IsNavy, At(frame, lose, "Panel", {0.45f, 0.1f}), "the panel"));
    EXPECT_TRUE(Holds(IsNavy, At(frame, lose, "loseScene", {0, 0.48f}), "the dimmed play"));
    // Taken near the button's edge, where the label does not cover the button's own colour.
    EXPECT_TRUE(Holds(IsYellow, At(frame, lose, "btn_hint", {0.42f, -0.1f}), "use a hint"));
    EXPECT_TRUE(Holds(IsGreen, At(frame, lose, "btn_replay", {0.46f, 0}), "replay"));
    EXPECT_GT(Ink(frame, lose, "btn_replay"), 20) << "its label";
}

TEST_F(LoseScreenPicture, TheTooHardDialogShowsItsOffers) {
    engine::GameObject& dialog = screens->hardHint();
    dialog.SetActive(true);
    // Long enough for the dialog to finish coming in and for buttons that are held back at first.
    game->RunSeconds(1.4);
    const render_test::Frame frame = Shot("too-hard-hint.png");
    EXPECT_GT(Ink(frame, dialog, "Title"), 100);
    EXPECT_TRUE(Holds(IsYellow, At(frame, dialog, "btn_buy_hint", {0.44f, -0.1f}), "buy"));
    EXPECT_TRUE(Holds(IsBlue, At(frame, dialog, "btn_video_hint", {0.44f, -0.1f}), "video"));
    EXPECT_TRUE(Holds(IsRed, At(frame, dialog, "btn_close", {0.4f, 0.3f}), "close"));
    EXPECT_TRUE(Holds(IsGreen, At(frame, dialog, "btn_replay", {0.46f, 0}), "replay"));
}
