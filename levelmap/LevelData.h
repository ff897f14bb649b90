#pragma once
// One entry of the level map: a row of four level cells, or (as the derived
// LevelHeader) a chapter header. A slot past the chapter's last level holds
// nothing.
#include <array>
#include <optional>

#include "data/UserEmpty.h"
#include "levelmap/LevelRow.h"

namespace kelvadi {

class LevelData {
  public:
    static constexpr int kSlots = 4;

    virtual ~LevelData() = default;

    UserEmpty::TYPE_WORLD type = UserEmpty::TYPE_WORLD::WORLD_01;
    bool isHeader = false;
    std::array<std::optional<LevelRow>, kSlots> _dataEmpties{};
};

}  // namespace kelvadi
