// The results screen in a running game, pressed as a player presses it:
// the ball-skin shop opened from the results and closed again brings the
// same results back, and next goes on to the next level.
// The win's points show on every label of the balance at once.
#include <gtest/gtest.h>

#include "frontend/HomeManager.h"
#include "helpers/GameHarness.h"
#include "rewards/WinnerManager.h"

using namespace kelvadi;
using testing_helpers::GameHarness;

TEST(ResultsFlow, TheShopFromTheResultsComesBackToThemAndNextPlaysOn) {
    GameHarness game;
    game.RunSeconds(0.5);      // past the drag lesson's hold on the touches
    game.ShootToward({0, 1});  // level 1's own hint: straight up
    ASSERT_TRUE(game.RunUntil([&] { return game.ScreenShown() == "results"; }, 15 * 60));
    game.RunSeconds(3);
    WinnerManager& results = *game.home()->wellPlayer;
    ASSERT_EQ(UtilsGame::GetLevelAllUnlocked(), 2);
    const int stars = UtilsGame::getUserStar();
    // Every label of the balance shows the points just won, the too-hard
    // dialogs' offer of a hint for points included.
    ASSERT_FALSE(game.home()->list_score.empty());
    for (const auto& label : game.home()->list_score)
        EXPECT_EQ(label->text, HomeManager::TwoDigits(UtilsGame::getUserPoint()))
            << label->gameObject().transform().parent()->gameObject().name();

    ASSERT_TRUE(game.Tap("btn_newskin"));
    game.RunSeconds(1);
    ASSERT_TRUE(game.home()->newSkin->gameObject().activeInHierarchy()) << "the shop is open";
    EXPECT_FLOAT_EQ(results.cgThis->alpha, 0);
    EXPECT_FALSE(results.cgThis->interactable());

    ASSERT_TRUE(game.Tap("btn_close_shop"));
    game.RunSeconds(1);
    EXPECT_EQ(game.ScreenShown(), "results");
    EXPECT_FLOAT_EQ(results.cgThis->alpha, 1);
    EXPECT_FLOAT_EQ(results.root->effectiveAnchoredPosition().y, 0);
    EXPECT_EQ(UtilsGame::getUserStar(), stars) << "nothing is booked twice";

    ASSERT_TRUE(game.Tap("btn_next"));
    game.RunSeconds(1.5);
    EXPECT_EQ(game.ScreenShown(), "play");
    EXPECT_EQ(UserEmpty::levelSelect, 2);
}
