// The skin shop of a running game drawn offscreen through the game's own
// drawing path, after BALL05 was equipped and the shop opened again: its
// cell leads the first page with a green "Equiped" button, the next cell's
// button is blue, and the leading picture is BALL05's. The picture is also
// written to the test folder (skin-shop.png) to be looked at.
#include <gtest/gtest.h>

#include "app/GamePicture.h"
#include "frontend/HomeManager.h"
#include "helpers/GameHarness.h"
#include "platform/render/RenderTestSupport.h"
#include "platform/render/Screenshot.h"
#include "rewards/SkinManager.h"

using namespace engine;
using render_test::Frame;
using render_test::Rgb;
using testing_helpers::GameHarness;

namespace {

const std::string kInstalled = "ZUNA_BONUCE_TRY_FREE_INSTALL" + std::string("com.kelvadi.game");

// The share of samples in a 41-pixel square about the control's centre that
// pass the test.
template <typename Test>
float ShareAround(const Frame& frame, const RectTransform& control, Test test) {
    const Vec2 at = GameHarness::ScreenOf(control);
    int hits = 0, samples = 0;
    for (int dy = -20; dy <= 20; dy += 4)
        for (int dx = -20; dx <= 20; dx += 4, ++samples)
            hits +=
                test(frame.At(static_cast<int>(at.x) + dx, static_cast<int>(at.y) + dy)) ? 1 : 0;
    return static_cast<float>(hits) / static_cast<float>(samples);
}

}  // namespace

TEST(ShopScreenshot, TheEquippedSkinLeadsWithAGreenButtonAndTheOthersAreBlue) {
    render_test::UseOffscreenVideo();
    GameHarness game({.withoutPlay = true, .storeEntries = {{kInstalled, 1}}});
    game.engine().SetScreenSize(540, 960);
    game.RunSeconds(0.5);
    kelvadi::SkinManager& shop = *game.home()->newSkin;
    ASSERT_TRUE(game.Tap("btn_shop"));
    game.RunSeconds(1);
    ASSERT_TRUE(game.Tap("btn_next"));
    game.RunSeconds(1);
    ASSERT_TRUE(game.Tap("equip_BALL05"));
    ASSERT_TRUE(game.Tap("btn_close_shop"));
    game.RunSeconds(1);
    ASSERT_TRUE(game.Tap("btn_shop"));
    game.RunSeconds(1.5);

    std::string error;
    auto device = SdlRenderDevice::CreateOffscreen(540, 960, error);
    ASSERT_TRUE(device) << error;
    kelvadi::GamePicture picture(game.engine(), *device);
    ASSERT_TRUE(picture.Attach(error)) << error;
    game.RunFrames(1);
    const Frame frame(*device);
    std::vector<uint8_t> rgba;
    ASSERT_TRUE(device->ReadPixels(rgba));
    EXPECT_TRUE(
        Screenshot::WritePng(::testing::TempDir() + "/skin-shop.png", 540, 960, rgba, error))
        << error;
    game.engine().renderHook = nullptr;

    const kelvadi::SkillEmpty& first = *shop.skillEmpties.at(0);
    const kelvadi::SkillEmpty& second = *shop.skillEmpties.at(1);
    ASSERT_EQ(first.skillObject.type, kelvadi::UserEmpty::TYPE_INAPP::BALL05);
    const auto green = [](Rgb p) { return p.g > 120 && p.g > p.r + 40 && p.g > p.b + 40; };
    const auto blue = [](Rgb p) { return p.b > 150 && p.b > p.r + 60; };
    // BALL05 is a berry red with lighter bands: blue above green, unlike the
    // orange of BALL01 it replaced in the first cell.
    const auto berry = [](Rgb p) { return p.r > 150 && p.r > p.g + 40 && p.b > p.g; };
    EXPECT_GE(ShareAround(frame, *first.btn_equip->GetComponent<RectTransform>(), green), 0.5f);
    EXPECT_GE(ShareAround(frame, *second.btn_equip->GetComponent<RectTransform>(), blue), 0.5f);
    EXPECT_GE(ShareAround(frame, *first.Avatar->GetComponent<RectTransform>(), berry), 0.4f);
}
