// The player's progress after a won level, kept in the SQLite store across
// a restart of the game.
#include <gtest/gtest.h>

#include "helpers/GameHarness.h"

using namespace testing_helpers;
using namespace kelvadi;

// The results screen is not in the game yet; until it is, the test books
// the win itself, with the call the results screen makes.
TEST(PlayerProgress, AWonLevelsStarsPointsAndTheNextLevelSurviveARestart) {
    const std::filesystem::path file = TempPath("progress", ".db");
    int stars = -1;
    {
        GameHarness game({.playLevel = 1, .sqliteFile = file});
        game.gm()->Skip();  // the level's own solution
        ASSERT_TRUE(
            game.RunUntil([&] { return game.gm()->myStateGame == StateGame::Win; }, 10 * 60));
        stars = game.gm()->numberStar_Current;
        ASSERT_GE(stars, 1) << "the solution passes the level's star";
        UtilsGame::ApplyWinResult(UserEmpty::levelSelect, stars);
    }
    GameHarness again({.playLevel = 1, .sqliteFile = file});
    EXPECT_EQ(UtilsGame::GetLevelAllUnlocked(), 2);
    EXPECT_EQ(UtilsGame::GetStarForLevel(1), stars);
    EXPECT_EQ(UserEmpty::userPoint, stars) << "loaded by the hub at start";
    EXPECT_EQ(UserEmpty::UserStar, stars);

    // Played again and won with no star: nothing is lowered or paid twice.
    UtilsGame::ApplyWinResult(1, 0);
    EXPECT_EQ(UtilsGame::GetStarForLevel(1), stars);
    EXPECT_EQ(UtilsGame::getUserPoint(), stars);
    EXPECT_EQ(UtilsGame::GetLevelAllUnlocked(), 2);
}
