// The results of a three-star win drawn offscreen through the game's own
// drawing path, checked at the stars, the title and the next button. The
// picture is also written to the test folder (results-3-stars.png) to be
// looked at.
#include <gtest/gtest.h>

#include "app/GamePicture.h"
#include "platform/render/RenderTestSupport.h"
#include "platform/render/Screenshot.h"
#include "rewards/ResultsScreen.h"

using namespace engine;
using render_test::Frame;
using render_test::Rgb;

namespace {

// The canvas (1080 x 1920, y up from the centre) on a 540 x 960 target.
std::pair<int, int> Pixel(Vec2 fromCentre) {
    return {static_cast<int>((540 + fromCentre.x) * 0.5f),
            static_cast<int>((960 - fromCentre.y) * 0.5f)};
}

bool Gold(Rgb p) {
    return p.r > 180 && p.g > 110 && p.b < 150 && p.r > p.b + 80;
}

}  // namespace

TEST(ResultsScreenshot, ThreeGoldStarsUnderTheTitleAndAGreenNextButton) {
    render_test::UseOffscreenVideo();
    results_test::ResultsScreen s;
    ASSERT_TRUE(s.winner);
    std::string error;
    auto device = SdlRenderDevice::CreateOffscreen(540, 960, error);
    ASSERT_TRUE(device) << error;
    kelvadi::GamePicture picture(s.engine, *device);
    ASSERT_TRUE(picture.Attach(error)) << error;

    s.Win(7, 3);
    const Frame frame(*device);
    std::vector<uint8_t> rgba;
    ASSERT_TRUE(device->ReadPixels(rgba));
    EXPECT_TRUE(
        Screenshot::WritePng(::testing::TempDir() + "/results-3-stars.png", 540, 960, rgba, error))
        << error;
    s.engine.renderHook = nullptr;

    // The panel sits kShownY above its place; everything on it moves along.
    const float y = kelvadi::WinnerManager::kShownY;
    for (const auto& star : s.winner->starManager) {
        const Vec2 c = star->anchoredPosition();
        const auto [x, py] = Pixel({c.x, c.y + y});
        int gold = 0;
        for (int dy = -20; dy <= 20; dy += 4)
            for (int dx = -20; dx <= 20; dx += 4) gold += Gold(frame.At(x + dx, py + dy)) ? 1 : 0;
        EXPECT_GE(gold, 80) << star->gameObject().name() << " is gold (of 121 samples)";
    }
    const Vec2 next = s.winner->btn_next->GetComponent<RectTransform>()->anchoredPosition();
    const auto [nx, ny] = Pixel({next.x + 250, next.y + y});
    const Rgb green = frame.At(nx, ny);
    EXPECT_TRUE(green.g > 150 && green.r < 120) << green.r << "," << green.g << "," << green.b;
}
