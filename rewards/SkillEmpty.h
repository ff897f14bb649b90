#pragma once
// One cell of the skin shop: the skin's picture, its preview length in
// "Feet", the level it opens at, and a button captioned by whether it is the
// equipped skin. The button object takes the skin's name ("equip_BALL05")
// each time the cell is filled, so a script or a test can press a skin
// wherever the shop's order has put it.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "rewards/SkillObject.h"

namespace kelvadi {

class SkillEmpty final : public engine::Component {
    KV_COMPONENT(SkillEmpty)

  public:
    static constexpr const char* kEquippedCaption = "Equiped";
    static constexpr const char* kOwnedCaption = "Owned";
    static constexpr const char* kButtonPrefix = "equip_";

    // The skin shown; set by init, not by the scene.
    SkillObject skillObject;
    engine::Ref<engine::UiImage> Avatar;
    engine::Ref<engine::UiImage> img_feed;
    engine::Ref<engine::Text> txt_feed;
    engine::Ref<engine::GameObject> lockedObject;  // optional
    engine::Ref<engine::UiImage> btn_equip;
    engine::Ref<engine::Text> txt_equip;
    engine::Ref<engine::Text> txt_levelUnlocked;
    std::vector<std::string> img_btn;  // [1] the equipped skin's button, [2] every other

    template <typename V>
    void Reflect(V& v) {
        v("Avatar", Avatar);
        v("img_feed", img_feed);
        v("txt_feed", txt_feed);
        v("lockedObject", lockedObject);
        v("btn_equip", btn_equip);
        v("txt_equip", txt_equip);
        v("txt_levelUnlocked", txt_levelUnlocked);
        v("img_btn", img_btn);
    }

    // `isLocked` true means the skin is open: the lock marker hides.
    void init(const SkillObject& skill, bool isSelected, bool isLocked);

    bool isFilled() const { return m_filled; }
    bool isEquipped() const { return m_equipped; }
    bool showsLock() const { return lockedObject && lockedObject->activeSelf(); }

  private:
    bool m_filled = false;
    bool m_equipped = false;
};

}  // namespace kelvadi
