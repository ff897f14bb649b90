#pragma once
// One level cell of the map, as plain values: drawing a cell never reads the
// store.
#include "data/UserEmpty.h"

namespace kelvadi {

struct LevelRow {
    UserEmpty::TYPE_WORLD type = UserEmpty::TYPE_WORLD::WORLD_01;
    int level = 1;
    int numStar = 0;  // 0..3
    bool isUnlocked = false;
    bool isSelected = false;  // the current level: the highest unlocked one
};

}  // namespace kelvadi
