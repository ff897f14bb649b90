#pragma once
// The ball-skin shop. Every skin belongs to the player; the shop lists the
// catalogue's skins after the starting one, one per cell, and equips the one
// pressed. Each opening of the skins page brings the equipped skin to the
// front of the order the previous opening left, so the shop's order is the
// player's recent choices first. The order lives as long as the shop.
#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/CanvasGroup.h"
#include "rewards/ScrollSnapShop.h"
#include "rewards/SkillEmpty.h"
#include "rewards/SkillObject.h"

namespace kelvadi {

class SkillData;

class SkinManager final : public engine::Component {
    KV_COMPONENT(SkinManager)

  public:
    static constexpr int kSkinsTab = 1;
    static constexpr float kPageFadeSeconds = 0.3f;

    engine::Ref<engine::CanvasGroup> page_skill;
    std::vector<engine::Ref<SkillEmpty>> skillEmpties;
    engine::Ref<ScrollSnapShop> scrollSkill;
    // The skins in display order; built at the first activation.
    std::vector<SkillObject> skinTemp;

    template <typename V>
    void Reflect(V& v) {
        v("page_skill", page_skill);
        v("skillEmpties", skillEmpties);
        v("scrollSkill", scrollSkill);
    }

    // Tab 1 fades the skins page in and rebuilds it; the shop has no other
    // tab, so other ids do nothing.
    void TabSelected(int id);
    // Equips the skin: stored at once, every cell recaptioned in place.
    void SelectedSkillBall(const SkillObject& skill);

    void OnEnable() override;

  private:
    // The catalogue of the root object; none in a scene without one.
    static const SkillData* Catalogue();
    void BuildList();
    void RebuildPage();

    bool m_listBuilt = false;
};

}  // namespace kelvadi
