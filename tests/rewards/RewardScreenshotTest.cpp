// The reward popup with a skin and the desktop's rewarded clip, drawn
// offscreen by the real game: the skin's picture and its length show under a
// yellow title; the clip shows its ball, countdown and a bar that fills.
// Set KELVADI_SCREEN_SHOTS to a folder to keep the pictures for a look.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/GamePicture.h"
#include "data/UtilsGame.h"
#include "frontend/HomeManager.h"
#include "frontend/RootManager.h"
#include "helpers/GameHarness.h"
#include "platform/render/RenderTestSupport.h"
#include "platform/render/Screenshot.h"
#include "platform/ui/UiElementList.h"
#include "services/AdsManager.h"
#include "services/RewardedClip.h"

using namespace engine;
using render_test::Frame;
using render_test::Rgb;
using testing_helpers::GameHarness;

namespace {

// A running game with an offscreen device of half the canvas size. The order of the members
// matters: error must exist before the device is created with it, and picture is built from both
// game and device.
struct Shot {
    GameHarness game{{.playLevel = 3}};
    std::string error;
    std::unique_ptr<SdlRenderDevice> device = SdlRenderDevice::CreateOffscreen(540, 960, error);
    kelvadi::GamePicture picture{game.engine(), *device};

    Shot() {
        if (!device) throw std::runtime_error(error);
        // A constructor cannot use gtest's ASSERT macros, so the failure leaves as an exception,
        // which gtest reports as a failed test.
        if (!picture.Attach(error)) throw std::runtime_error(error);
    }
    // Reads the drawn pixels back for the checks; the PNG is written only when the environment
    // variable is set. The name comes without its extension.
    Frame Take(const char* name) {
        Frame frame(*device);
        if (const char* dir = std::getenv("KELVADI_SCREEN_SHOTS")) {
            const std::string file = (std::filesystem::path(dir) / name).string() + ".png";
            EXPECT_TRUE(Screenshot::Capture(*device, {0, 0, 540, 960}, file, error)) << error;
        }
        return frame;
    }
    // Where the named element shows, in canvas units from the top-left.
    std::optional<UiElement> Element(const std::string& name) const {
        // Returns the first visible element of that name, or nothing when none is showing, so a
        // test can assert on the result before using its rectangle.
        for (const UiElement& e : UiElementList::VisibleElements(game.engine()))
            if (e.object && e.object->name() == name) return e;
        return std::nullopt;
    }
    // The pixel at the centre of the element's rectangle.
    static Rgb Centre(const Frame& frame, const UiElement& e) {
        // The factor 0.5 turns canvas units into pixels: an element at x 100 that is 200 wide has
        // its centre at 200, which is pixel 100.
        return frame.At(static_cast<int>((e.rect.x + e.rect.width / 2) * 0.5f),
                        static_cast<int>((e.rect.y + e.rect.height / 2) * 0.5f));
    }
};

// The low blue limit is what tells yellow from white: (255, 220, 60) passes, (255, 255, 255) does
// not.
bool Yellow(Rgb p) {
    return p.r > 200 && p.g > 170 && p.b < 120;
}

}  // namespace

TEST(RewardScreenshot, ThePopupShowsTheSkinAndItsLengthUnderAYellowTitle) {
    // Comes before Shot, which creates its device while it is being built.
    render_test::UseOffscreenVideo();
    Shot shot;
    kelvadi::RewardManager& popup = *shot.game.home()->rewardMnagaer;
    const kelvadi::SkillObject* skin =
        popup.showSkill(kelvadi::UserEmpty::TYPE_INAPP::BALL05, false);
    ASSERT_TRUE(skin);
    shot.game.RunSeconds(1);
    const Frame frame = shot.Take("reward_popup_skin");

    const auto icon = shot.Element("rewardMnagaer_skill_icon");
    ASSERT_TRUE(icon) << "the skin's picture shows";
    const Rgb ball = Shot::Centre(frame, *icon);
    // Fails only when all three channels are dark; one brighter channel is enough to count as the
    // picture.
    EXPECT_FALSE(ball.r < 60 && ball.g < 70 && ball.b < 110)
        << "the picture is drawn, not the panel behind it";
    const auto feed = shot.Element("rewardMnagaer_feed");
    ASSERT_TRUE(feed);
    EXPECT_EQ(feed->text, std::to_string(skin->feed) + "Feet");
    const auto title = shot.Element("rewardMnagaer_title");
    ASSERT_TRUE(title);
    // Samples 51 by 11 points, 561 in all, over 300 by 40 canvas units about the title's centre.
    // Most may fall between the letters, so little more than 20 yellow ones are asked for.
    int yellow = 0;
    for (int dx = -150; dx <= 150; dx += 6)
        for (int dy = -20; dy <= 20; dy += 4)
            yellow +=
                Yellow(frame.At(
                    static_cast<int>(
                        (title->rect.x + title->rect.width / 2 + static_cast<float>(dx)) * 0.5f),
                    static_cast<int>(
                        (title->rect.y + title->rect.height / 2 + static_cast<float>(dy)) * 0.5f)))
                    ? 1
                    : 0;
    EXPECT_GT(yellow, 20) << "the yellow title";
}

TEST(RewardScreenshot, TheClipShowsItsCountdownAndFillsItsBar) {
    render_test::UseOffscreenVideo();
    Shot shot;
    // A fixed answer, so that the test does not depend on the machine's own connection.
    kelvadi::UtilsGame::SetReachabilityProbe([] { return true; });
    auto& ads = *kelvadi::AdsManager::InstanceAds;
    ads.isRemoveAdsTest = false;
    int paid = 0;
    ads.showVideoReward([&] { ++paid; }, nullptr, &shot.game.home()->gamePlayCanvas->gameObject());
    // Stops the clip midway. The expected half bar and the 3 in the countdown fit a five-second
    // clip: 2.5 s are left, shown rounded up.
    shot.game.RunSeconds(2.5);
    const Frame frame = shot.Take("rewarded_clip");
    const auto countdown = shot.Element("rewardedClip_countdown");
    ASSERT_TRUE(countdown);
    EXPECT_EQ(countdown->text, "Reward in 3");
    const auto bar = shot.Element("rewardedClip_progress");
    ASSERT_TRUE(bar);
    // Half of the bar is filled: yellow at a quarter, not at three quarters.
    const auto at = [&](float fraction) {
        // Samples along the bar's middle line. With x 140 and width 800, a fraction of 0.25 is
        // canvas x 340, pixel 170.
        return frame.At(static_cast<int>((bar->rect.x + bar->rect.width * fraction) * 0.5f),
                        static_cast<int>((bar->rect.y + bar->rect.height / 2) * 0.5f));
    };
    EXPECT_TRUE(Yellow(at(0.25f)));
    EXPECT_FALSE(Yellow(at(0.75f)));
    EXPECT_TRUE(shot.Element("rewardedClip_ball"));
    // The reward callback must not have run while the countdown still shows.
    EXPECT_EQ(paid, 0);
}
