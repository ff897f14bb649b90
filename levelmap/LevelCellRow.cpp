/*
 * Draws one level button from a plain value and turns presses into a level choice. SetData is the
 * entry point when a cell is reused: it stops the old pulse, then either hides the button or
 * stores the row and passes its fields to init, which resets the visuals before it looks at
 * unlocked and selected. ClickLevel reads the stored row, so a press reports the level SetData
 * stored last. Awake and OnDestroy pair the click listener.
 */
#include "levelmap/LevelCellRow.h"

#include <charconv>

#include "data/UserEmpty.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/engine/Engine.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/UiImage.h"

namespace kelvadi {

using namespace engine;

void LevelCellRow::Awake() {
    if (!btn_level) {
        Log::Error("{}: the level cell has no btn_level", gameObject().name());
        return;
    }
    const Ref<LevelCellRow> self(this);
    m_clickListener = btn_level->onClick.AddListener([self] {
        if (self) self->ClickLevel();
    });
}

void LevelCellRow::OnDestroy() {
    if (btn_level && m_clickListener) btn_level->onClick.RemoveListener(m_clickListener);
}

void LevelCellRow::StopPulse() {
    if (btn_level) engine().tweens().Kill(btn_level->gameObject());
    sequence.Kill(false);
}

void LevelCellRow::SetData(const std::optional<LevelRow>& data) {
    StopPulse();
    if (!btn_level) return;
    if (!data) {
        btn_level->transform().SetLocalScale({1, 1, 1});
        btn_level->gameObject().SetActive(false);
        return;
    }
    btn_level->gameObject().SetActive(true);
    _levelData = *data;
    init(data->level, data->numStar, data->isUnlocked, data->isSelected, data->type);
}

void LevelCellRow::ShowBackground(size_t index) {
    if (index >= bg.size()) return;
    if (auto* image = btn_level->GetComponent<UiImage>()) image->sprite = bg[index];
}

void LevelCellRow::init(int lv, int numStar, bool isUnlock, bool isSelected,
                        UserEmpty::TYPE_WORLD ty) {
    if (!btn_level) return;
    btn_level->transform().SetLocalScale({1, 1, 1});
    // A numStar of 2 switches star[0] and star[1] on and star[2] off.
    for (size_t i = 0; i < star.size(); ++i)
        if (star[i]) star[i]->SetActive(static_cast<int>(i) < numStar);
    if (txt_level) {
        // Into the text's own buffer: a scrolled-in cell allocates nothing.
        char digits[12];
        // Twelve chars hold even -2147483648, which takes 11; no terminator is needed because
        // assign gets the end pointer.
        const auto end = std::to_chars(digits, digits + sizeof digits, lv).ptr;
        txt_level->text.assign(digits, end);
    }
    // The locked look comes first, as it is what stays when init returns early.
    btn_level->interactable = false;
    ShowBackground(0);
    if (!isUnlock) return;

    btn_level->interactable = true;
    // bg[0] is the locked sprite, so type value 2 picks bg[3].
    ShowBackground(static_cast<size_t>(ty) + 1);
    StopPulse();
    if (!isSelected) return;
    TweenManager& tweens = engine().tweens();
    Transform& t = btn_level->transform();
    // Each loop ends back at scale 1, so the restart shows no jump.
    sequence = tweens.CreateSequence()
                   .Append(tweens.Scale(t, kPulseScale, kPulseHalfPeriod))
                   .Append(tweens.Scale(t, 1.0f, kPulseHalfPeriod))
                   .SetLoops(-1, LoopType::Restart);
}

void LevelCellRow::ClickLevel() {
    if (!_levelData.isUnlocked) return;  // a locked button is not interactable
    UserEmpty::levelSelect = _levelData.level;
    if (onClickLevel) onClickLevel(_levelData.level);
}

}  // namespace kelvadi
