// The real game drawn offscreen at its start: the home screen with the level
// map between its bars, the map of a player who has reached the second
// chapter, and the terms panel of a first start over the home screen. Set
// KELVADI_SCREEN_SHOTS to a folder to keep the pictures for a look.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/GamePicture.h"
#include "helpers/GameHarness.h"
#include "platform/render/RenderTestSupport.h"
#include "platform/render/Screenshot.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UiElementList.h"

using namespace engine;
using render_test::Frame;
using render_test::Rgb;
using testing_helpers::GameHarness;
using testing_helpers::HarnessOptions;

namespace {

const std::string kInstalled = "ZUNA_BONUCE_TRY_FREE_INSTALLcom.kelvadi.game";
const std::string kUnlocked = "ZUNA_BONUCE_UNLOCKED_LEVEL_com.kelvadi.game";

// Where the level map may show: below the top bar, above the bottom bar
// (canvas units from the top edge).
constexpr float kMapTop = 290;
constexpr float kMapBottom = 1510;

// The game at its start, drawn at 540 x 960 (half the canvas).
class HomeScreenshot {
  public:
    explicit HomeScreenshot(HarnessOptions options)
        : game(std::move(options)),
          device(SdlRenderDevice::CreateOffscreen(540, 960, error)),
          picture(game.engine(), *device) {
        if (!device) throw std::runtime_error(error);
        if (!picture.Attach(error)) throw std::runtime_error(error);
    }

    Frame Shoot(const char* shotName) {
        game.RunSeconds(1.5);
        Frame frame(*device);
        if (const char* dir = std::getenv("KELVADI_SCREEN_SHOTS")) {
            const std::string file = (std::filesystem::path(dir) / shotName).string() + ".png";
            EXPECT_TRUE(Screenshot::Capture(*device, {0, 0, 540, 960}, file, error)) << error;
        }
        return frame;
    }

    // The first visible element of the type ("text", "button", ...) whose
    // text (a control's: its label) is `text`.
    std::optional<UiElement> Element(const std::string& text,
                                     const std::string& type = "text") const {
        for (const UiElement& e : UiElementList::VisibleElements(game.engine()))
            if (e.type == type && e.text == text) return e;
        return std::nullopt;
    }

    static Rgb At(const Frame& frame, float x, float yFromTop) {
        return frame.At(static_cast<int>(x * 0.5f), static_cast<int>(yFromTop * 0.5f));
    }

    GameHarness game;
    std::string error;
    std::unique_ptr<SdlRenderDevice> device;
    kelvadi::GamePicture picture;
};

HarnessOptions Returning(int unlocked) {
    return {.withoutPlay = true, .storeEntries = {{kInstalled, 1}, {kUnlocked, unlocked}}};
}

bool Greenish(Rgb p) {
    return p.g > p.r + 40 && p.g > p.b + 40;
}
bool Dark(Rgb p) {
    return p.r + p.g + p.b < 160;
}

::testing::AssertionResult InsideTheMap(const std::optional<UiElement>& e, const char* what) {
    if (!e) return ::testing::AssertionFailure() << what << " does not show";
    if (e->rect.y < kMapTop || e->rect.y + e->rect.height > kMapBottom)
        return ::testing::AssertionFailure()
               << what << " shows at y " << e->rect.y << ".." << e->rect.y + e->rect.height
               << ", outside the map between the bars";
    return ::testing::AssertionSuccess();
}

}  // namespace

TEST(HomeScreenshot, TheMapShowsBetweenTheBarsAndPlayIsGreen) {
    HomeScreenshot shot(Returning(7));
    const Frame frame = shot.Shoot("home");
    EXPECT_TRUE(InsideTheMap(shot.Element("1"), "level 1"));
    EXPECT_TRUE(InsideTheMap(shot.Element("7"), "level 7"));
    EXPECT_TRUE(shot.Element("07/250")) << "the level label";
    const std::optional<UiElement> play = shot.Element("PLAY", "button");
    ASSERT_TRUE(play);
    EXPECT_TRUE(play->interactable);
    EXPECT_TRUE(Greenish(HomeScreenshot::At(frame, play->rect.x + 60, play->rect.y + 40)));
}

TEST(HomeScreenshot, APlayerInTheSecondChapterSeesItsHeaderAndCurrentLevel) {
    HomeScreenshot shot(Returning(84));
    shot.Shoot("home_chapter2");
    EXPECT_TRUE(InsideTheMap(shot.Element("CHAPTER 02"), "the second chapter's header"));
    EXPECT_TRUE(InsideTheMap(shot.Element("84"), "level 84"));
    EXPECT_FALSE(shot.Element("1")) << "the first chapter's top is scrolled away";
}

TEST(HomeScreenshot, AFirstStartShowsTheTermsOverADimmedHomeAndAcceptClosesThem) {
    HomeScreenshot shot({.withoutPlay = true});
    const Frame frame = shot.Shoot("terms_first_start");
    const std::optional<UiElement> accept = shot.Element("Accept", "button");
    ASSERT_TRUE(accept);
    EXPECT_TRUE(accept->interactable);
    EXPECT_TRUE(Dark(HomeScreenshot::At(frame, 20, 20))) << "the home screen is dimmed";
    accept->object->GetComponent<Button>()->Click();
    shot.game.RunSeconds(1);
    EXPECT_FALSE(shot.Element("Accept", "button")) << "the panel is gone";
    EXPECT_TRUE(shot.Element("PLAY", "button")->interactable);
}

// Scrolled to its end, the map shows its last row above the bottom bar, where
// a finger can reach it.
TEST(HomeScreenshot, TheMapScrolledToItsEndShowsTheLastLevelAboveTheBottomBar) {
    HomeScreenshot shot(Returning(1));
    shot.game.RunSeconds(1);
    GameObject* map = shot.game.home()->levelCellManager->gameObject().activeInHierarchy()
                          ? &shot.game.home()->levelCellManager->gameObject()
                          : nullptr;
    ASSERT_NE(map, nullptr);
    map->GetComponent<ScrollRect>()->SetVerticalNormalizedPosition(0);
    shot.Shoot("home_map_end");
    EXPECT_TRUE(InsideTheMap(shot.Element("250"), "level 250"));
}
