#pragma once
// A chapter's header entry: its number, picture, the levels it covers
// (after levelStart, up to and including maxLevel) and its star text.
#include <string>

#include "levelmap/LevelData.h"

namespace kelvadi {

class LevelHeader final : public LevelData {
  public:
    std::string header;
    int numberChapter = 1;
    std::string imgSprite;
    int levelStart = 0;
    int maxLevel = 0;

    LevelHeader() { isHeader = true; }

    void init(int level, int max, std::string img, UserEmpty::TYPE_WORLD ty);
    // "05/249": the stored best stars of the chapter's levels (0 until the
    // player has reached the chapter), a slash, and three stars per level.
    std::string GetHeader(int levelUnlock) const;
    void showHeader(int levelUnlock) { header = GetHeader(levelUnlock); }
};

}  // namespace kelvadi
