/*
 * Keeps a private, reordered copy of the catalogue's skins and pours it into the shop's cells. The
 * first activation builds the list; RebuildPage then moves the equipped skin to the front and
 * refills the cells, again after each fade-in of the skins tab. Equipping only refills cells in
 * place, so the new order shows at the next rebuild.
 */
#include "rewards/SkinManager.h"

#include <algorithm>

#include "data/UserEmpty.h"
#include "data/UtilsGame.h"
#include "frontend/RootManager.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/ui/UiTweens.h"
#include "rewards/SkillData.h"

namespace kelvadi {

const SkillData* SkinManager::Catalogue() {
    RootManager* root = RootManager::InstanceRoot.Get();
    return root ? &root->skillData : nullptr;
}

void SkinManager::OnEnable() {
    // Later activations change nothing; TabSelected does the refreshing.
    if (m_listBuilt) return;
    BuildList();
    RebuildPage();
}

// The starting skin (entry 0) is every new player's and is not listed.
void SkinManager::BuildList() {
    // Set even when the catalogue is missing, so the shop stays empty and does not try again.
    m_listBuilt = true;
    skinTemp.clear();
    const SkillData* catalogue = Catalogue();
    if (!catalogue) {
        engine::Log::Error("the skin shop has no catalogue to list");
        return;
    }
    // The size test keeps begin() + 1 within the vector when the catalogue is empty.
    if (catalogue->DataEmpties.size() > 1)
        skinTemp.assign(catalogue->DataEmpties.begin() + 1, catalogue->DataEmpties.end());
    if (skillEmpties.size() < skinTemp.size())
        engine::Log::Error("the skin shop has {} cells for {} skins; the rest are not shown",
                           skillEmpties.size(), skinTemp.size());
}

void SkinManager::TabSelected(int id) {
    if (id != kSkinsTab) return;
    if (!page_skill) {
        RebuildPage();
        return;
    }
    page_skill->alpha = 0;
    // Presses are blocked until the fade ends, when the cells are reordered.
    page_skill->SetInteractable(false);
    const engine::Ref<SkinManager> self(this);
    engine::Fade(engine().tweens(), *page_skill, 1, kPageFadeSeconds).OnComplete([self] {
        if (!self) return;
        if (self->page_skill) self->page_skill->SetInteractable(true);
        self->RebuildPage();
    });
}

void SkinManager::RebuildPage() {
    if (!m_listBuilt) BuildList();
    if (scrollSkill) scrollSkill->ResetToFirstPage();
    const UserEmpty::TYPE_INAPP selected = UtilsGame::GetSelectedSKILL();
    // A stable move to the front: the others keep the order they had.
    std::stable_partition(skinTemp.begin(), skinTemp.end(),
                          [](const SkillObject& skin) { return skin.type == UserEmpty::type; });
    // The shorter of the two lists bounds the loop, so surplus skins are left out and surplus
    // cells stay untouched.
    const size_t cells = std::min(skinTemp.size(), skillEmpties.size());
    for (size_t i = 0; i < cells; ++i) {
        SkillEmpty* cell = skillEmpties[i].Get();
        if (!cell) continue;
        const SkillObject& skin = skinTemp[i];
        const bool equipped = skin.type == selected;
        // The last argument means open. At level 7 a skin for level 10 shows its lock, unless it
        // is the equipped one.
        cell->init(skin, equipped, equipped || UserEmpty::levelSelect >= skin.levelUnlocked);
    }
}

void SkinManager::SelectedSkillBall(const SkillObject& skill) {
    UtilsGame::setSelectedItemSKILL(skill.type);
    for (const engine::Ref<SkillEmpty>& ref : skillEmpties) {
        SkillEmpty* cell = ref.Get();
        if (!cell || !cell->isFilled()) continue;
        // A copy, because init assigns to the cell's own skillObject while reading from its
        // argument.
        const SkillObject shown = cell->skillObject;
        cell->init(shown, shown.type == skill.type, true);
    }
    // RebuildPage sorts by this value, so it must match the choice stored above.
    UserEmpty::type = skill.type;
}

}  // namespace kelvadi
