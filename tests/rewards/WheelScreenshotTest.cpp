// The lucky wheel of a running game drawn offscreen through the game's own
// drawing path, two seconds into the first spin and at rest after it: while
// it turns one bulb is lit; at rest every bulb is lit and the red +1 hint
// sector sits under the pointer. The pictures are also written to the test
// folder (wheel-idle.png, wheel-mid-spin.png, wheel-at-rest.png) to be looked
// at.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>

#include "app/GamePicture.h"
#include "art/WheelPictures.h"
#include "data/UtilsGame.h"
#include "frontend/HomeManager.h"
#include "helpers/GameHarness.h"
#include "platform/render/RenderTestSupport.h"
#include "platform/render/Screenshot.h"
#include "rewards/WheelSlotsMachine.h"

using namespace engine;
using render_test::Frame;
using render_test::Rgb;
using testing_helpers::GameHarness;

namespace {

// The disc's centre on the canvas, from its middle, y up (Wheel.json).
constexpr Vec2 kDiscCentre{0, 60};
constexpr float kBulbRadius = 415;

// Canvas units from the middle, y up, to pixels of the 540 x 960 target.
std::pair<int, int> Pixel(Vec2 fromMiddle) {
    return {static_cast<int>((540 + fromMiddle.x) * 0.5f),
            static_cast<int>((960 - fromMiddle.y) * 0.5f)};
}

Vec2 BulbAt(int k) {
    const float a = (15.0f + 30.0f * static_cast<float>(k)) * std::numbers::pi_v<float> / 180;
    return {kDiscCentre.x - kBulbRadius * std::sin(a), kDiscCentre.y + kBulbRadius * std::cos(a)};
}

bool Lit(const Frame& frame, int k) {
    const auto [x, y] = Pixel(BulbAt(k));
    const Rgb p = frame.At(x, y);
    return p.r > 225 && p.g > 190;
}

int LitBulbs(const Frame& frame) {
    int lit = 0;
    for (int k = 0; k < 12; ++k) lit += Lit(frame, k) ? 1 : 0;
    return lit;
}

struct Capture {
    GameHarness& game;
    std::string error;
    std::unique_ptr<SdlRenderDevice> device = SdlRenderDevice::CreateOffscreen(540, 960, error);
    std::unique_ptr<kelvadi::GamePicture> picture;
    // Only the frames a shot keeps are drawn.
    std::function<void(Engine&)> draw;

    explicit Capture(GameHarness& g) : game(g) {
        EXPECT_TRUE(device) << error;
        if (!device) return;
        picture = std::make_unique<kelvadi::GamePicture>(game.engine(), *device);
        EXPECT_TRUE(picture->Attach(error)) << error;
        draw = std::move(game.engine().renderHook);
        game.engine().renderHook = nullptr;
    }
    // Draws the next frame, keeps it as `name`.png in the test folder.
    Frame Shot(const std::string& name) {
        game.engine().renderHook = draw;
        game.RunFrames(1);
        game.engine().renderHook = nullptr;
        const Frame frame(*device);
        std::vector<uint8_t> rgba;
        EXPECT_TRUE(device->ReadPixels(rgba));
        EXPECT_TRUE(
            Screenshot::WritePng(::testing::TempDir() + "/" + name + ".png", 540, 960, rgba, error))
            << error;
        return frame;
    }
};

}  // namespace

TEST(WheelScreenshot, OneBulbChasesWhileItTurnsAndTheRedSectorRestsUnderThePointer) {
    render_test::UseOffscreenVideo();
    GameHarness game({.playLevel = 5});
    game.engine().SetScreenSize(540, 960);
    kelvadi::UserEmpty::levelSelect = 5;
    ASSERT_TRUE(game.home()->OpenLuckyWheel());
    game.RunSeconds(0.5);
    Capture capture(game);
    ASSERT_TRUE(capture.device);

    const auto [bx, by] = Pixel({0, -545});  // inside the free button
    const Rgb ready = capture.Shot("wheel-idle").At(bx, by);

    ASSERT_TRUE(game.Tap("btn_free"));
    game.RunSeconds(2);
    const Frame turning = capture.Shot("wheel-mid-spin");
    EXPECT_EQ(LitBulbs(turning), 1);
    const Rgb dimmed = turning.At(bx, by);
    EXPECT_LT(dimmed.g + 40, ready.g) << "the free button is dimmed while the wheel turns";

    game.RunSeconds(2.5);  // stopped, the prize a moment away
    ASSERT_EQ(game.home()->slotsMachine->type_Wheel, kelvadi::WheelSlotsMachine::TYPE_WHEEL::END);
    const Frame rest = capture.Shot("wheel-at-rest");
    EXPECT_EQ(LitBulbs(rest), 12);
    // Just inside the rim, under the pointer: sector 30's red.
    const auto [px, py] = Pixel({kDiscCentre.x, kDiscCentre.y + 372});
    const Rgb under = rest.At(px, py);
    const Rgb red = render_test::ToRgb(Color::Hex(kelvadi::wheel_pictures::kSectorColours[0]));
    EXPECT_TRUE(under.r > 170 && under.r > under.g + 60 && under.r > under.b + 60)
        << under.r << "," << under.g << "," << under.b << " (the sector is " << red.r << ","
        << red.g << "," << red.b << ")";
}
