/*
 * Fills the shared static player state from UtilsGame, resets it in memory without writing to the
 * store, and names skin values.
 */
#include "data/UserEmpty.h"

#include "data/UtilsGame.h"

namespace kelvadi {

void UserEmpty::InitLoadLevel() {
    Hint = UtilsGame::getHint();
    Skip = UtilsGame::getSkip();
    userPoint = UtilsGame::getUserPoint();
    UserStar = UtilsGame::getUserStar();
    type = UtilsGame::GetSelectedSKILL();
}

void UserEmpty::ResetToInitialValues() {
    levelSelect = 1;
    type = TYPE_INAPP::BALL00;
    maxLevel = kLevelCount;
    Hint = Skip = userPoint = UserStar = 0;
    idHintSkipBonus = 0;
}

std::string_view UserEmpty::TypeName(TYPE_INAPP t) {
    const int i = static_cast<int>(t);
    // NODE is 20, past the 12 names, so it must not index the table.
    if (i >= 0 && i < kSkinCount) return EnumNames(t)[static_cast<size_t>(i)];
    if (t == TYPE_INAPP::NODE) return "NODE";
    return {};
}

}  // namespace kelvadi
