/*
 * Fills one shop cell from a skin record, skipping widgets that are not set; calling init again
 * simply overwrites the previous skin.
 */
#include "rewards/SkillEmpty.h"

#include <fmt/format.h>

namespace kelvadi {

void SkillEmpty::init(const SkillObject& skill, bool isSelected, bool isLocked) {
    skillObject = skill;
    m_filled = true;
    m_equipped = isSelected;
    if (Avatar) Avatar->sprite = skill.img;
    if (img_feed) img_feed->color = skill.color;
    if (txt_feed) txt_feed->text = fmt::format("{}Feet", skill.feed);
    if (txt_levelUnlocked)
        txt_levelUnlocked->text = fmt::format("Unlocked to Level {}", skill.levelUnlocked);
    // Entry 0 of img_btn is not used here. If the list is too short the old sprite stays, but the
    // button is still renamed.
    const size_t picture = isSelected ? 1 : 2;
    if (btn_equip) {
        if (picture < img_btn.size()) btn_equip->sprite = img_btn[picture];
        btn_equip->gameObject().SetName(
            fmt::format("{}{}", kButtonPrefix, UserEmpty::TypeName(skill.type)));
    }
    if (txt_equip) txt_equip->text = isSelected ? kEquippedCaption : kOwnedCaption;
    if (lockedObject) lockedObject->SetActive(!isLocked);
}

}  // namespace kelvadi
