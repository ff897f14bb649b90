/*
 * Builds the level map's entries from the player's progress and hands them to the recycling list
 * on demand. showLevel creates the entries and reloads the list, which then asks for sizes and
 * cells by index. Each cell keeps a pointer to its entry, so entries must outlive the cells' use
 * of them, and a change to them needs a reload to be seen. A press on a level button comes back
 * through ClickLevel to onPlayLevel.
 */
#include "levelmap/LevelCellManager.h"

#include <fmt/format.h>

#include <algorithm>

#include "data/UtilsGame.h"
#include "frontend/RootManager.h"
#include "levelmap/LevelCell.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/resources/Resources.h"

namespace kelvadi {

using namespace engine;

namespace {

// Chapter k (0-based) covers the levels after Bound(k) up to Bound(k + 1).
int Bound(int chapter) {
    // Multiplying before dividing spreads the remainder: 250 levels would give the bounds 0, 83,
    // 166 and 250, so neighbouring chapters meet without a gap and the last one ends exactly at
    // maxLevel.
    return chapter * UserEmpty::maxLevel / LevelCellManager::kChapters;
}

}  // namespace

void LevelCellManager::Awake() {
    if (!scroller) scroller = GetComponent<RecyclingList>();
    if (scroller) scroller->SetDataSource(this);
}

void LevelCellManager::Start() {
    // A second run would rebuild the list and free entries that cells still point at.
    if (m_runtime.started) return;
    m_runtime.started = true;
    showLevel();
}

void LevelCellManager::showLevel() {
    // This frees any earlier entries, so the reload has to follow at once to hand the visible
    // cells their new ones.
    SortDatatoPage();
    ReloadFromTop();
    if (sizeListLevel) {
        sizeListLevel->SetAnchoredPosition({0, -650});
        sizeListLevel->SetSizeDelta({1080, 1180});
    }
}

void LevelCellManager::SortDatatoPage() {
    _listEmpties.clear();
    levelUnlock = UtilsGame::GetLevelAllUnlocked();
    if (RootManager::InstanceRoot && RootManager::InstanceRoot->isUnlockedLevel)
        levelUnlock = kAllUnlocked;
    for (int k = 0; k < kChapters; ++k) {
        const auto world = static_cast<UserEmpty::TYPE_WORLD>(k);
        auto header = std::make_unique<LevelHeader>();
        header->init(Bound(k), Bound(k + 1),
                     static_cast<size_t>(k) < imgTitle.size() ? imgTitle[static_cast<size_t>(k)]
                                                              : std::string(),
                     world);
        header->numberChapter = k + 1;
        header->showHeader(levelUnlock);
        // Both bounds are copied out first, because header is null once it has been moved into the
        // list.
        const int start = header->levelStart, max = header->maxLevel;
        _listEmpties.push_back(std::move(header));
        PageToData(start, max, levelUnlock, world);
    }
}

void LevelCellManager::PageToData(int levelstart, int maxLevel, int levelunlock,
                                  UserEmpty::TYPE_WORLD ty) {
    const int count = maxLevel - levelstart;
    // Rounds up, so a part-filled row still gets an entry: 83 levels make 20 full rows and a last
    // one with three levels and an empty slot.
    const int rows = count / LevelData::kSlots + (count % LevelData::kSlots != 0 ? 1 : 0);
    for (int r = 0; r < rows; ++r) {
        auto row = std::make_unique<LevelData>();
        row->isHeader = false;
        row->type = ty;
        for (int slot = 0; slot < LevelData::kSlots; ++slot) {
            // levelstart is the last level of the chapter before, hence the + 1: after 83, the
            // first slot of row 0 holds level 84.
            const int level = levelstart + LevelData::kSlots * r + slot + 1;
            if (level <= maxLevel)
                row->_dataEmpties[static_cast<size_t>(slot)] = GetRow(level, levelunlock, ty);
        }
        _listEmpties.push_back(std::move(row));
    }
}

LevelRow LevelCellManager::GetRow(int level, int unlock, UserEmpty::TYPE_WORLD ty) const {
    LevelRow row;
    row.type = ty;
    row.level = level;
    // With unlock at 7, level 6 shows its saved stars, level 7 is selected with none, and level 8
    // stays locked. At kAllUnlocked the levels below 1000 are open and none of them is selected.
    row.numStar = level < unlock ? UtilsGame::GetStarForLevel(level) : 0;
    row.isSelected = level == unlock;
    row.isUnlocked = level <= unlock;
    return row;
}

void LevelCellManager::UpdateLevel() {
    levelUnlock = UtilsGame::GetLevelAllUnlocked();
    for (const auto& entry : _listEmpties) {
        if (entry->isHeader) {
            static_cast<LevelHeader&>(*entry).showHeader(levelUnlock);
            continue;
        }
        // Slots are changed in place, so the pointers held by cells stay good. Levels above
        // levelUnlock keep the values they had.
        for (auto& slot : entry->_dataEmpties) {
            if (!slot) continue;
            if (slot->level < levelUnlock) {
                slot->numStar = UtilsGame::GetStarForLevel(slot->level);
                slot->isUnlocked = true;
                slot->isSelected = false;
            } else if (slot->level == levelUnlock) {
                slot->isUnlocked = true;
                slot->isSelected = true;
                slot->numStar = 0;
            }
        }
    }
    ReloadFromTop();
}

void LevelCellManager::ReloadFromTop() {
    if (scroller) {
        // Every visible cell is handed its entry again.
        scroller->ReloadData();
        scroller->SetScrollPosition(0);
    }
    // The jump comes last, since the reset to the top would otherwise undo it.
    JumpToCurrentLevel();
}

int LevelCellManager::CurrentLevelIndex() const {
    // An approximate place, as headers are counted but not allowed for: level 10 gives entry 2,
    // the row of levels 5 to 8, one above its own row in a first chapter that long. An empty list
    // gives 0.
    const int index = levelUnlock / LevelData::kSlots;
    // Every level open reads as level 1000: entry 250 of a 66-entry list.
    return std::clamp(index, 0, std::max(0, static_cast<int>(_listEmpties.size()) - 1));
}

void LevelCellManager::JumpToCurrentLevel() {
    if (scroller) scroller->JumpToDataIndex(CurrentLevelIndex());
}

float LevelCellManager::GetCellSize(int dataIndex) {
    // A negative index turns into a huge unsigned one, so the check below catches it too and
    // returns 0.
    const auto i = static_cast<size_t>(dataIndex);
    if (i >= _listEmpties.size()) return 0;
    return _listEmpties[i]->isHeader ? kHeaderHeight : kRowHeight;
}

const GameObject* LevelCellManager::Prefab(Ref<GameObject>& field, const std::string& path) {
    if (field) return field.Get();
    if (path.empty()) return nullptr;
    Resources* resources = engine().resources();
    if (!resources) return nullptr;
    auto loaded = resources->LoadTemplate(path);
    if (!loaded) return nullptr;  // the loader has logged why
    // Keeping the template in the field means later cells skip the load. A failed load leaves the
    // field unset, so the next cell tries again.
    field = const_cast<GameObject*>(*loaded);
    return field.Get();
}

GameObject& LevelCellManager::GetCellView(RecyclingList& list, int dataIndex) {
    // dataIndex must lie within the list; it is not checked here as it is in GetCellSize.
    const LevelData& data = *_listEmpties[static_cast<size_t>(dataIndex)];
    if (data.isHeader) {
        const GameObject* prefab = Prefab(headerCellViewPrefab, headerCellViewPath);
        if (!prefab) {
            Log::Error("{}: the level map has no header cell template", gameObject().name());
            return list.GetCellView(m_runtime.missingCell);
        }
        GameObject& view = list.GetCellView(*prefab);
        view.SetName("[Header] ");
        // SetData is virtual, so a LevelCellHeader fills in its texts and picture through this
        // base pointer.
        if (auto* cell = view.GetComponent<LevelCell>()) cell->SetData(data);
        return view;
    }
    const GameObject* prefab = Prefab(rowCellViewPrefab, rowCellViewPath);
    if (!prefab) {
        Log::Error("{}: the level map has no row cell template", gameObject().name());
        return list.GetCellView(m_runtime.missingCell);
    }
    GameObject& view = list.GetCellView(*prefab);
    std::string name = "Cell ";
    fmt::format_to(std::back_inserter(name), "{}", dataIndex);
    view.SetName(std::move(name));
    if (auto* cell = view.GetComponent<LevelCell>()) {
        const Ref<LevelCellManager> self(this);
        for (auto& row : cell->rowCellViews)
            if (row && !row->onClickLevel)
                row->onClickLevel = [self](int level) {
                    if (self) self->ClickLevel(level);
                };
        cell->SetDataRow(data);
    }
    return view;
}

void LevelCellManager::ClickLevel(int level) {
    // Calling an empty std::function would throw, so a press does nothing until a handler is
    // connected.
    if (onPlayLevel) onPlayLevel(level);
}

}  // namespace kelvadi
