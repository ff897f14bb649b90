/*
 * Points a reused cell at its new entry and passes a row's slots to its buttons.
 */
#include "levelmap/LevelCell.h"

namespace kelvadi {

void LevelCell::SetData(const LevelData& data) {
    // The cast relies on isHeader being set on LevelHeader entries alone.
    _dataHeder = data.isHeader ? static_cast<const LevelHeader*>(&data) : nullptr;
}

void LevelCell::SetDataRow(const LevelData& data) {
    _data = &data;
    for (size_t i = 0; i < rowCellViews.size(); ++i) {
        if (!rowCellViews[i]) continue;
        if (i < data._dataEmpties.size())
            rowCellViews[i]->SetData(data._dataEmpties[i]);
        else
            rowCellViews[i]->SetData(std::nullopt);
    }
}

}  // namespace kelvadi
