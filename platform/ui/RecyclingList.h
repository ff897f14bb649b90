#pragma once
// A vertical list of many entries that keeps cell views only for the entries
// in the viewport, plus lookAhead canvas units above and below: a cell that
// scrolls out is deactivated and kept for reuse, and an entry that scrolls
// in gets a view from the data source. It drives the ScrollRect on the same
// object (vertical; its content holds the cells, top-aligned).
//
// Scroll position: canvas units from the top of the content to the top of
// the viewport; 0 shows the first entry at the top.
#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/LayoutMark.h"
#include "platform/ui/RecyclingListDataSource.h"
#include "platform/ui/UiChangeStamp.h"
#include "platform/ui/UiEvent.h"

namespace engine {

class RectTransform;
class ScrollRect;

class RecyclingList final : public Component {
    KV_COMPONENT(RecyclingList)

  public:
    float spacing = 0;
    float paddingTop = 0;
    float paddingBottom = 0;
    float lookAhead = 200;
    // (list, normalized position, scroll position) whenever it scrolled.
    UiEvent<RecyclingList&, Vec2, float> onScroll;

    template <typename V>
    void Reflect(V& v) {
        v("spacing", spacing);
        v("paddingTop", paddingTop);
        v("paddingBottom", paddingBottom);
        v("lookAhead", lookAhead);
    }

    // The source must outlive the list or be unset first; a source that is
    // also an engine Object (a component) is dropped when it is destroyed.
    // Setting a source reloads.
    void SetDataSource(RecyclingListDataSource* source);
    RecyclingListDataSource* dataSource() const;

    // A view made from `prefab` for the source to configure: a recycled one
    // when there is one, else a new copy under the content. Active.
    GameObject& GetCellView(const GameObject& prefab);

    // Asks the source again for the count and sizes and rebuilds the visible
    // cells, keeping the scroll position (within the new content).
    void ReloadData();
    // Scrolls so that the point `cellOffset` (0 top .. 1 bottom) of the
    // entry sits `scrollerOffset` (0 top .. 1 bottom) down the viewport,
    // within the scrollable range; stops any motion.
    void JumpToDataIndex(int dataIndex, float scrollerOffset = 0, float cellOffset = 0);

    float scrollPosition() const;
    void SetScrollPosition(float position);
    // The largest scroll position.
    float scrollSize() const;
    float viewportHeight() const;
    int numberOfCells() const { return static_cast<int>(m_sizes.size()); }
    // Top of an entry, from the top of the content.
    float GetScrollPositionForDataIndex(int dataIndex) const;

    // The active view of an entry, or nullptr when it has none.
    GameObject* GetCellViewAtDataIndex(int dataIndex) const;
    int activeCellCount() const;
    // The first and last entries with views (-1 when none).
    int startDataIndex() const;
    int endDataIndex() const;
    ScrollRect* scrollRect() const;

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    RecyclingList() = default;
    RecyclingList(const RecyclingList& o)
        : Component(o),
          spacing(o.spacing),
          paddingTop(o.paddingTop),
          paddingBottom(o.paddingBottom),
          lookAhead(o.lookAhead) {}

  private:
    struct Cell {
        Ref<GameObject> view;
        Ref<GameObject> prefab;
        int dataIndex = -1;  // -1: recycled; -2: handed to the source
    };
    RecyclingListDataSource* Source() const;
    RectTransform* Content() const;
    // The scroll view's viewport (its own rectangle when none is set).
    RectTransform* View() const;
    void Refresh(bool force);
    void Place(GameObject& view, int dataIndex);
    void RecycleAll();

    RecyclingListDataSource* m_source = nullptr;
    Ref<Object> m_sourceObject;
    bool m_sourceIsObject = false;
    std::vector<float> m_sizes;
    std::vector<float> m_offsets;
    float m_contentHeight = 0;
    std::vector<Cell> m_cells;
    int m_listener = 0;
    bool m_refreshing = false;
    bool m_hasLast = false;
    float m_lastPosition = 0;
    float m_lastViewport = 0;
    UiChangeStamp m_seen;   // the world when LateUpdate last looked
    LayoutMark m_lastMark;  // taken with m_seen
};

}  // namespace engine
