/*
 * Fills a chapter's header cell from its entry; any other entry leaves the shown texts and picture
 * as they were.
 */
#include "levelmap/LevelCellHeader.h"

#include <fmt/format.h>

namespace kelvadi {

void LevelCellHeader::SetData(const LevelData& data) {
    LevelCell::SetData(data);
    if (!_dataHeder) return;
    if (txt_star) txt_star->text = _dataHeder->header;
    if (txt_chapter) {
        txt_chapter->text.clear();
        // Pads to two digits: chapter 3 reads "CHAPTER 03".
        fmt::format_to(std::back_inserter(txt_chapter->text), "CHAPTER {:02}",
                       _dataHeder->numberChapter);
    }
    if (imgHeader) imgHeader->sprite = _dataHeder->imgSprite;
}

}  // namespace kelvadi
