#pragma once
// One level button of a row cell: the level number, up to three stars, a
// locked or chapter-coloured background, and a pulse while it is the current
// level. Cells are recycled, so SetData resets everything an earlier level
// may have left on the button (scale, stars, background, pulse, visibility).
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "levelmap/LevelRow.h"
#include "platform/core/Component.h"
#include "platform/tween/SequenceHandle.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace kelvadi {

class LevelCellRow final : public engine::Component {
    KV_COMPONENT(LevelCellRow)

  public:
    static constexpr float kPulseScale = 0.8f;
    static constexpr float kPulseHalfPeriod = 1.0f;

    engine::Ref<engine::Button> btn_level;
    engine::Ref<engine::Text> txt_level;
    std::vector<engine::Ref<engine::GameObject>> star;  // left to right
    // Sprite names: [0] locked, [1]..[3] open in chapters 1 to 3.
    std::vector<std::string> bg;
    engine::SequenceHandle sequence;
    LevelRow _levelData;

    // Runs after a press has set UserEmpty.levelSelect; the map connects it
    // to the hub, which then plays the level.
    std::function<void(int level)> onClickLevel;

    template <typename V>
    void Reflect(V& v) {
        v("btn_level", btn_level);
        v("txt_level", txt_level);
        v("star", star);
        v("bg", bg);
    }

    void Awake() override;
    void OnDestroy() override;

    // An empty slot (past the chapter's last level) hides the button.
    void SetData(const std::optional<LevelRow>& data);
    void init(int lv, int numStar, bool isUnlock, bool isSelected, UserEmpty::TYPE_WORLD ty);
    void ClickLevel();

    bool isPulsing() const { return sequence.IsActive(); }

  private:
    void StopPulse();
    void ShowBackground(size_t index);
    int m_clickListener = 0;
};

}  // namespace kelvadi
