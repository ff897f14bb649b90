#pragma once
// The level map on the home screen: the model of every level by chapter (a
// header entry, then rows of four), served to the engine's recycling list,
// refreshed when the player comes back from a level, and scrolled so that
// the current level is in view.
//
// The model is built once when the map starts (showLevel) and afterwards
// only refreshed in place (UpdateLevel): entries are never added or removed,
// so the cells may point at them.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "levelmap/LevelData.h"
#include "levelmap/LevelHeader.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/RuntimeState.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RecyclingList.h"
#include "platform/ui/RecyclingListDataSource.h"

namespace kelvadi {

class LevelCellManager final : public engine::Component, public engine::RecyclingListDataSource {
    KV_COMPONENT(LevelCellManager)

  public:
    static constexpr int kChapters = 3;
    static constexpr float kHeaderHeight = 140;
    static constexpr float kRowHeight = 200;
    // What the developer option "every level open" reads the unlocked level as.
    static constexpr int kAllUnlocked = 1000;

    // Built at start; a copy of the map starts without one.
    engine::RuntimeState<std::vector<std::unique_ptr<LevelData>>> _listEmpties;
    engine::Ref<engine::RecyclingList> scroller;
    engine::Ref<engine::GameObject> headerCellViewPrefab;
    engine::Ref<engine::GameObject> rowCellViewPrefab;
    std::vector<std::string> imgTitle;  // header pictures of chapters 1, 2, 3
    engine::Ref<engine::RectTransform> sizeListLevel;
    int levelUnlock = 1;

    // Where the two cell templates are read from when the fields above are
    // not set (an object file cannot point into another file).
    std::string headerCellViewPath;
    std::string rowCellViewPath;

    // A press on an open level, after UserEmpty.levelSelect is set: the hub
    // connects it to its play flow.
    std::function<void(int level)> onPlayLevel;

    template <typename V>
    void Reflect(V& v) {
        v("scroller", scroller);
        v("imgTitle", imgTitle);
        v("sizeListLevel", sizeListLevel);
        v("levelUnlock", levelUnlock);
        v("headerCellViewPath", headerCellViewPath);
        v("rowCellViewPath", rowCellViewPath);
    }

    void Awake() override;
    void Start() override;

    void showLevel();
    void UpdateLevel();
    void SortDatatoPage();
    void PageToData(int levelstart, int maxLevel, int levelunlock, UserEmpty::TYPE_WORLD ty);
    LevelRow GetRow(int level, int unlock, UserEmpty::TYPE_WORLD ty) const;

    // The entry the list jumps to: the one numbered levelUnlock / 4 (headers
    // counted), kept within the list when every level is open.
    int CurrentLevelIndex() const;
    void JumpToCurrentLevel();

    // The recycling list's data source.
    int GetNumberOfCells() override { return static_cast<int>(_listEmpties.size()); }
    float GetCellSize(int dataIndex) override;
    engine::GameObject& GetCellView(engine::RecyclingList& list, int dataIndex) override;

  private:
    const engine::GameObject* Prefab(engine::Ref<engine::GameObject>& field,
                                     const std::string& path);
    void ClickLevel(int level);
    void ReloadFromTop();
    struct Runtime {
        bool started = false;
        // Shown (empty) in place of a cell whose template could not be read.
        engine::GameObject missingCell{"Missing cell"};
    };
    engine::RuntimeState<Runtime> m_runtime;
};

}  // namespace kelvadi
