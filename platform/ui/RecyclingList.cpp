/*
 * Shows a long list with views only for the cells in or near the viewport. ReloadData asks the
 * source for the sizes and stacks them into offsets; Refresh finds the indices in view, returns
 * other views to a pool and asks the source for the missing ones, which can call back into
 * GetCellView to reuse a pooled view. A cell's dataIndex carries its state: 0 or more is shown, -1
 * is pooled, -2 is handed out but not yet placed. Scroll events and LateUpdate lead to Refresh.
 */
#include "platform/ui/RecyclingList.h"

#include <algorithm>

#include "platform/core/ObjectWorld.h"
#include "platform/core/Transform.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"

namespace engine {

void RecyclingList::SetDataSource(RecyclingListDataSource* source) {
    m_source = source;
    // A source that is also an Object is tracked through a handle, so Source can tell when it was
    // destroyed. Any other source must be replaced here before it dies.
    m_sourceObject = dynamic_cast<Object*>(source);
    m_sourceIsObject = m_sourceObject.Get() != nullptr;
    ReloadData();
}

RecyclingListDataSource* RecyclingList::Source() const {
    if (m_sourceIsObject && !m_sourceObject) return nullptr;  // destroyed
    return m_source;
}

RecyclingListDataSource* RecyclingList::dataSource() const {
    return Source();
}

ScrollRect* RecyclingList::scrollRect() const {
    return GetComponent<ScrollRect>();
}

RectTransform* RecyclingList::Content() const {
    ScrollRect* sr = scrollRect();
    return sr ? sr->content.Get() : nullptr;
}

RectTransform* RecyclingList::View() const {
    ScrollRect* sr = scrollRect();
    if (!sr) return nullptr;
    RectTransform* view = sr->viewport.Get();
    return view ? view : GetComponent<RectTransform>();
}

float RecyclingList::viewportHeight() const {
    const RectTransform* view = View();
    return view ? view->rect().height : 0;
}

// ReloadData hangs the content from its parent's top edge with y up, so its y is the distance
// scrolled down from the start.
float RecyclingList::scrollPosition() const {
    const RectTransform* c = Content();
    return c ? c->effectiveAnchoredPosition().y : 0;
}

float RecyclingList::scrollSize() const {
    return std::max(0.0f, m_contentHeight - viewportHeight());
}

float RecyclingList::GetScrollPositionForDataIndex(int dataIndex) const {
    if (m_offsets.empty()) return 0;
    return m_offsets[static_cast<size_t>(std::clamp(dataIndex, 0, numberOfCells() - 1))];
}

void RecyclingList::SetScrollPosition(float position) {
    RectTransform* c = Content();
    if (!c) return;
    const Vec2 p = c->effectiveAnchoredPosition();
    c->SetAnchoredPosition({p.x, Mathf::Clamp(position, 0, scrollSize())});
    if (ScrollRect* sr = scrollRect()) sr->StopMovement();
    Refresh(false);
}

// The offsets are fractions of the viewport and of the cell; 0.5 and 0.5 centre it. A cell at
// 1000, 100 high, in a viewport of 600 gives 1000 + 50 - 300 = 750, which SetScrollPosition clamps
// to the range.
void RecyclingList::JumpToDataIndex(int dataIndex, float scrollerOffset, float cellOffset) {
    if (m_sizes.empty()) return;
    const auto i = static_cast<size_t>(std::clamp(dataIndex, 0, numberOfCells() - 1));
    SetScrollPosition(m_offsets[i] + cellOffset * m_sizes[i] - scrollerOffset * viewportHeight());
}

GameObject& RecyclingList::GetCellView(const GameObject& prefab) {
    for (Cell& cell : m_cells) {
        if (cell.dataIndex == -1 && cell.view && cell.prefab.Get() == &prefab) {
            // Taken out of the pool at once, so a second request in the same pass gets another
            // view.
            cell.dataIndex = -2;
            cell.view->SetActive(true);
            return *cell.view;
        }
    }
    RectTransform* c = Content();
    InstantiateOptions options;
    options.parent = c ? &c->transform() : &transform();
    GameObject& view = world().Instantiate(prefab, options);
    if (!view.GetComponent<RectTransform>()) view.AddComponent<RectTransform>();
    if (!view.activeSelf()) view.SetActive(true);
    m_cells.push_back({&view, const_cast<GameObject*>(&prefab), -2});
    return view;
}

void RecyclingList::Place(GameObject& view, int dataIndex) {
    auto* rt = view.GetComponent<RectTransform>();
    if (!rt) rt = &view.AddComponent<RectTransform>();
    const auto i = static_cast<size_t>(dataIndex);
    // Spans the content's width and hangs from its top edge; y points up, so the offset goes in
    // negative.
    rt->SetAnchors({0, 1}, {1, 1});
    rt->SetPivot({0.5f, 1});
    rt->SetSizeDelta({0, m_sizes[i]});
    rt->SetAnchoredPosition({0, -m_offsets[i]});
}

void RecyclingList::RecycleAll() {
    for (Cell& cell : m_cells) {
        if (cell.dataIndex == -1 || !cell.view) continue;
        cell.dataIndex = -1;
        cell.view->SetActive(false);
    }
}

void RecyclingList::ReloadData() {
    RecyclingListDataSource* source = Source();
    const int n = source ? std::max(0, source->GetNumberOfCells()) : 0;
    m_sizes.assign(static_cast<size_t>(n), 0);
    m_offsets.assign(static_cast<size_t>(n), 0);
    float y = paddingTop;
    for (int i = 0; i < n; ++i) {
        const auto k = static_cast<size_t>(i);
        m_sizes[k] = std::max(0.0f, source->GetCellSize(i));
        m_offsets[k] = y;
        // Spacing goes between cells only: three cells of 100 with spacing 5 and both paddings 10
        // start at 10, 115 and 220, and the content is 330 high.
        y += m_sizes[k] + (i + 1 < n ? spacing : 0.0f);
    }
    m_contentHeight = y + paddingBottom;

    if (RectTransform* c = Content()) {
        c->SetAnchors({0, 1}, {1, 1});
        c->SetPivot({0.5f, 1});
        c->SetSizeDelta({0, m_contentHeight});
        const Vec2 p = c->effectiveAnchoredPosition();
        // A shorter list pulls the scroll position back into range; scrollSize already uses the
        // new height.
        c->SetAnchoredPosition({0, Mathf::Clamp(p.y, 0, scrollSize())});
    }
    // Pooling the shown views makes Refresh ask the source for them again; it would otherwise
    // leave cells still in view as they are.
    RecycleAll();
    Refresh(true);
}

void RecyclingList::Refresh(bool force) {
    // The source can scroll the list from inside its GetCellView, which leads back here; the
    // nested call does nothing.
    if (m_refreshing) return;
    RectTransform* c = Content();
    if (!c) return;
    std::erase_if(m_cells, [](const Cell& cell) { return !cell.view; });
    const float position = scrollPosition();
    const float viewHeight = viewportHeight();
    if (!force && m_hasLast && position == m_lastPosition && viewHeight == m_lastViewport) return;
    m_refreshing = true;

    RecyclingListDataSource* source = Source();
    const int n = source ? numberOfCells() : 0;
    const float top = position - lookAhead, bottom = position + viewHeight + lookAhead;
    // An empty range by default, so a list without cells pools whatever it still shows.
    int first = 0, last = -1;
    // With 100-high cells from 0, no gaps, position 250, height 300 and lookAhead 0, the window is
    // 250 to 550: first is 2, which ends at 300, and last is 5, which starts at 500.
    if (n > 0) {
        // Offsets grow with the index: binary searches find the window.
        int lo = 0, hi = n;
        while (lo < hi) {
            const int mid = (lo + hi) / 2;
            const auto k = static_cast<size_t>(mid);
            if (m_offsets[k] + m_sizes[k] <= top)
                lo = mid + 1;
            else
                hi = mid;
        }
        first = lo;
        lo = 0;
        hi = n;
        while (lo < hi) {
            const int mid = (lo + hi) / 2;
            if (m_offsets[static_cast<size_t>(mid)] < bottom)
                lo = mid + 1;
            else
                hi = mid;
        }
        last = lo - 1;
    }
    // Pools before asking for new cells, so views that scrolled out on one side can be reused on
    // the other in the same pass.
    for (Cell& cell : m_cells) {
        if (cell.dataIndex >= 0 && (cell.dataIndex < first || cell.dataIndex > last)) {
            cell.dataIndex = -1;
            cell.view->SetActive(false);
        }
    }
    for (int i = first; i <= last; ++i) {
        if (GetCellViewAtDataIndex(i)) continue;
        GameObject& view = source->GetCellView(*this, i);
        auto it = std::find_if(m_cells.begin(), m_cells.end(),
                               [&](const Cell& cell) { return cell.view == &view; });
        if (it == m_cells.end()) {
            // Not from GetCellView: adopt it.
            if (view.parent() != &c->gameObject())
                view.transform().SetParent(&c->transform(), false);
            // With no prefab recorded, GetCellView never hands this view out again; if the source
            // returns it itself, the search above finds it.
            m_cells.push_back({&view, nullptr, i});
        } else {
            it->dataIndex = i;
        }
        if (!view.activeSelf()) view.SetActive(true);
        Place(view, i);
    }
    // Left at -2, a view would stay active and GetCellView would pass it over.
    for (Cell& cell : m_cells) {
        if (cell.dataIndex == -2 && cell.view) {  // handed out but not used
            cell.dataIndex = -1;
            cell.view->SetActive(false);
        }
    }

    // The first pass and a mere resize raise no onScroll.
    const bool scrolled = m_hasLast && position != m_lastPosition;
    m_hasLast = true;
    m_lastPosition = position;
    m_lastViewport = viewHeight;
    // Cleared before onScroll, so a listener that scrolls the list gets its Refresh.
    m_refreshing = false;
    if (scrolled) {
        ScrollRect* sr = scrollRect();
        onScroll.Invoke(*this, sr ? sr->normalizedPosition() : Vec2{}, position);
    }
}

GameObject* RecyclingList::GetCellViewAtDataIndex(int dataIndex) const {
    for (const Cell& cell : m_cells)
        if (cell.dataIndex == dataIndex && dataIndex >= 0 && cell.view) return cell.view.Get();
    return nullptr;
}

int RecyclingList::activeCellCount() const {
    return static_cast<int>(std::count_if(
        m_cells.begin(), m_cells.end(), [](const Cell& c) { return c.dataIndex >= 0 && c.view; }));
}

int RecyclingList::startDataIndex() const {
    int best = -1;
    for (const Cell& c : m_cells)
        if (c.dataIndex >= 0 && (best < 0 || c.dataIndex < best)) best = c.dataIndex;
    return best;
}

// Pooled and handed-out cells, at -1 and -2, cannot raise the maximum, so -1 means nothing is
// shown.
int RecyclingList::endDataIndex() const {
    int best = -1;
    for (const Cell& c : m_cells) best = std::max(best, c.dataIndex);
    return best;
}

void RecyclingList::OnEnable() {
    if (ScrollRect* sr = scrollRect())
        m_listener = sr->onValueChanged.AddListener([this](Vec2) { Refresh(false); });
}

void RecyclingList::OnDisable() {
    if (ScrollRect* sr = scrollRect(); sr && m_listener)
        sr->onValueChanged.RemoveListener(m_listener);
    // Zero marks the list as not subscribed, which lets OnEnable or LateUpdate add the listener
    // afresh.
    m_listener = 0;
}

void RecyclingList::LateUpdate() {
    if (!m_listener) OnEnable();  // the ScrollRect came after the list
    // The scroll position and the viewport are layout inputs of laid-out
    // objects: they can only differ once one of those reported a change, or
    // the structure changed. The list's own placing of its cells after that
    // moves neither.
    // Something elsewhere in the UI that moved (an animated control) does
    // not count either, while nothing above the content or the viewport did.
    RectTransform* c = Content();
    const RectTransform* viewport = View();
    const Transform* content = c ? &c->transform() : nullptr;
    const Transform* view = viewport ? &viewport->transform() : nullptr;
    if (m_hasLast &&
        (m_seen == UiChangeStamp::Of(world()) || (c && m_lastMark.Holds(world(), content, view))))
        return;
    Refresh(false);
    // Both are taken after Refresh, so they describe the layout with its cells already placed.
    m_seen = UiChangeStamp::Of(world());
    m_lastMark.Take(world(), content, view);
}

}  // namespace engine
