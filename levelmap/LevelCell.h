#pragma once
// A cell view of the level map's recycling list: a row of four level buttons,
// or (as the derived LevelCellHeader) a chapter header. The entries belong
// to the map (LevelCellManager); a cell only points at the one it shows.
#include <vector>

#include "levelmap/LevelCellRow.h"
#include "levelmap/LevelData.h"
#include "levelmap/LevelHeader.h"
#include "platform/core/Component.h"

namespace kelvadi {

class LevelCell : public engine::Component {
    KV_COMPONENT(LevelCell)

  public:
    const LevelData* _data = nullptr;
    const LevelHeader* _dataHeder = nullptr;
    std::vector<engine::Ref<LevelCellRow>> rowCellViews;  // left to right

    template <typename V>
    void Reflect(V& v) {
        v("rowCellViews", rowCellViews);
    }

    // Keeps a header entry in _dataHeder; any other entry clears it.
    virtual void SetData(const LevelData& data);
    // Hands slot i of the row to level button i.
    void SetDataRow(const LevelData& data);
};

}  // namespace kelvadi
