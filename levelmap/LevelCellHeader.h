#pragma once
// The header cell of a chapter: its star text, its title and its picture.
#include "levelmap/LevelCell.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace kelvadi {

class LevelCellHeader final : public LevelCell {
    KV_COMPONENT(LevelCellHeader)

  public:
    engine::Ref<engine::Text> txt_star;
    engine::Ref<engine::Text> txt_chapter;
    engine::Ref<engine::UiImage> imgHeader;

    template <typename V>
    void Reflect(V& v) {
        LevelCell::Reflect(v);
        v("txt_star", txt_star);
        v("txt_chapter", txt_chapter);
        v("imgHeader", imgHeader);
    }

    void SetData(const LevelData& data) override;
};

}  // namespace kelvadi
