#include <gtest/gtest.h>

#include "data/UserEmpty.h"
#include "data/UtilsGame.h"
#include "platform/store/MemoryPreferenceStore.h"

using namespace kelvadi;
using Skin = UserEmpty::TYPE_INAPP;

namespace {

struct UtilsGameTest : ::testing::Test {
    engine::MemoryPreferenceStore store;
    void SetUp() override {
        UtilsGame::Configure(&store, "com.kelvadi.test");
        UserEmpty::ResetToInitialValues();
    }
    void TearDown() override { UtilsGame::Configure(nullptr, ""); }
};

}  // namespace

TEST_F(UtilsGameTest, AFreshInstallationReadsTheDefaults) {
    EXPECT_EQ(UtilsGame::getHint(), 1);
    EXPECT_EQ(UtilsGame::getSkip(), 1);
    EXPECT_EQ(UtilsGame::getUserPoint(), 0);
    EXPECT_EQ(UtilsGame::getUserStar(), 0);
    EXPECT_EQ(UtilsGame::GetLevelAllUnlocked(), 1);
    EXPECT_EQ(UtilsGame::GetStarForLevel(17), 0);
    EXPECT_FALSE(UtilsGame::IsCheckedBonusLevel(20));
    EXPECT_EQ(UtilsGame::getWheelSpin(), 0);
    EXPECT_EQ(UtilsGame::getDateNow(), 0);
    EXPECT_FALSE(UtilsGame::IsInstall());
    EXPECT_FALSE(UtilsGame::IsRate());
    EXPECT_EQ(UtilsGame::GetSelectedSKILL(), Skin::BALL00);
    UserEmpty::InitLoadLevel();
    EXPECT_EQ(UserEmpty::Hint, 1);
    EXPECT_EQ(UserEmpty::Skip, 1);
}

TEST_F(UtilsGameTest, KeysAreComposedExactlyAndEverySetterFlushes) {
    UtilsGame::SetStarForLevel(7, 3);
    UtilsGame::setCheckedBonusLevel(20);
    UserEmpty::Hint = 4;
    UtilsGame::setHint();
    UtilsGame::setDateNow(45);
    UtilsGame::setSelectedItemSKILL(Skin::BALL04);
    EXPECT_EQ(store.GetInt("ZUNA_BONUCE_STAR_LEVEL_7_com.kelvadi.test"), 3);
    EXPECT_EQ(store.GetInt("ZUNA_BONUCE_BONUS_LEVEL20_com.kelvadi.test"), 1);
    EXPECT_EQ(store.GetInt("ZUNA_BONUCE_HINTcom.kelvadi.test"), 4);
    EXPECT_EQ(store.GetInt("ZUNA_BONUCED_DATE_NOWcom.kelvadi.test"), 45);
    EXPECT_EQ(store.GetString("ZUNA_BONUCE_BUY_ITEM_SELECTED_SKILL"), "BALL04");
    EXPECT_EQ(store.GetFlushCount(), 5);
}

TEST_F(UtilsGameTest, FlagsAreTrueOnlyForOne) {
    store.SetInt(UtilsGame::PlainKey("ZUNA_BONUCE_TRY_FREE_RATE"), 2);
    EXPECT_FALSE(UtilsGame::IsRate());
    UtilsGame::setRate();
    EXPECT_TRUE(UtilsGame::IsRate());
}

TEST_F(UtilsGameTest, SkinNamesReadInAnyCaseAndUnknownOnesAreTheFirstSkin) {
    const std::pair<const char*, Skin> cases[] = {
        {"ball10", Skin::BALL10}, {"Ball03", Skin::BALL03}, {"BALL11", Skin::BALL11},
        {"NULL", Skin::BALL00},   {"BALL00", Skin::BALL00}, {"BALL12", Skin::BALL00},
        {"NODE", Skin::BALL00},   {"", Skin::BALL00},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(UtilsGame::ConvertStringtoType(text), expected) << text;
    store.SetString(UtilsGame::kSelectedSkillKey, "ball10");
    EXPECT_EQ(UtilsGame::GetSelectedSKILL(), Skin::BALL10);
}

TEST_F(UtilsGameTest, StarTotalCountsUnlockedLevelsOnly) {
    UtilsGame::SetStarForLevel(1, 3);
    UtilsGame::SetStarForLevel(2, 2);
    UtilsGame::SetStarForLevel(5, 3);  // beyond the unlocked level: not counted
    UtilsGame::SetLevelAllUnlocked(3);
    EXPECT_EQ(UtilsGame::GetStarAllLevel(), 5);
}

TEST_F(UtilsGameTest, AWinKeepsTheBestResultPaysNewStarsOnceAndOpensTheNextLevel) {
    UtilsGame::SetLevelAllUnlocked(9);
    UtilsGame::ApplyWinResult(3, 2);
    EXPECT_EQ(UtilsGame::GetStarForLevel(3), 2);
    EXPECT_EQ(UserEmpty::userPoint, 2);
    EXPECT_EQ(UserEmpty::UserStar, 2);
    UtilsGame::ApplyWinResult(3, 1);  // worse: nothing changes
    UtilsGame::ApplyWinResult(3, 2);  // equal: nothing is paid again
    EXPECT_EQ(UtilsGame::GetStarForLevel(3), 2);
    EXPECT_EQ(UserEmpty::userPoint, 2);
    EXPECT_EQ(UserEmpty::UserStar, 2);
    UtilsGame::ApplyWinResult(3, 3);
    EXPECT_EQ(UserEmpty::userPoint, 3);
    EXPECT_EQ(UtilsGame::getUserStar(), 3);
    EXPECT_EQ(UtilsGame::GetLevelAllUnlocked(), 9) << "level 3 is below the unlocked level";
    UtilsGame::ApplyWinResult(9, 0);
    EXPECT_EQ(UtilsGame::GetLevelAllUnlocked(), 10);
}
