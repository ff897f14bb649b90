/*
 * Sets up a chapter header entry and sums its levels' stored stars into the header text.
 */
#include "levelmap/LevelHeader.h"

#include <fmt/format.h>

#include "data/UtilsGame.h"

namespace kelvadi {

void LevelHeader::init(int level, int max, std::string img, UserEmpty::TYPE_WORLD ty) {
    imgSprite = std::move(img);
    levelStart = level;
    maxLevel = max;
    isHeader = true;
    type = ty;
    const int world = static_cast<int>(ty);
    if (world >= 0 && world <= 2) numberChapter = world + 1;
}

std::string LevelHeader::GetHeader(int levelUnlock) const {
    // levelStart itself is not counted: levelStart 0 and maxLevel 83 give 83 levels and a maximum
    // of 249.
    const int maximum = (maxLevel - levelStart) * UtilsGame::kMaxStarsPerLevel;
    int sum = 0;
    if (levelUnlock >= levelStart)
        for (int level = levelStart + 1; level <= maxLevel; ++level)
            sum += UtilsGame::GetStarForLevel(level);
    return fmt::format("{:02}/{:02}", sum, maximum);
}

}  // namespace kelvadi
