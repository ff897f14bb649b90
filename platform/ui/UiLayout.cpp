#include "platform/ui/UiLayout.h"

#include <algorithm>
#include <functional>

#include "platform/core/ObjectWorld.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiTree.h"

namespace engine {

void UiLayout::Place(Element& e) {
    GameObject& o = *e.node.object;
    if (e.parent < 0) {
        e.node = UiTree::MakeNode(o, nullptr);
        return;
    }
    const UiNode base = UiTree::ChildBase(m_elements[static_cast<size_t>(e.parent)].node);
    e.node = UiTree::MakeNode(o, &base);
}

int UiLayout::IndexOf(const Transform* t) const {
    const auto it = std::lower_bound(
        m_byTransform.begin(), m_byTransform.end(), t,
        [](const auto& entry, const Transform* key) { return std::less<>()(entry.first, key); });
    return it != m_byTransform.end() && it->first == t ? static_cast<int>(it->second) : -1;
}

bool UiLayout::RefreshChanged(const ObjectWorld& world) {
    const std::vector<Transform*>& reported = world.layoutChanges();
    if (reported.empty()) return false;
    // An object reported that is no element any more (it left the UI) has
    // nothing to lay out, and is watched no longer: should it come back, the
    // change of structure that brings it lays it out and watches it again.
    // (It is alive: while the structure holds, no watched object went.)
    m_changed.clear();
    for (Transform* t : reported) {
        if (const int index = IndexOf(t); index >= 0) {
            m_changed.push_back(static_cast<uint32_t>(index));
        } else {
            t->UnwatchLayout();
        }
    }
    world.ClearLayoutChanges();
    if (m_changed.empty()) return false;
    // Parents come before their children: each is placed from its parent's
    // new node, and a subtree already laid out is not laid out twice.
    std::sort(m_changed.begin(), m_changed.end());
    size_t done = 0, placed = 0;
    for (const uint32_t index : m_changed) {
        if (index < done) continue;
        const size_t end = m_elements[index].subtreeEnd;
        for (size_t j = index; j < end; ++j) Place(m_elements[j]);
        placed += end - index;
        done = end;
    }
    // What the layout itself just wrote into the Transforms is no change.
    world.ClearLayoutChanges();
    m_lastPlaced = placed;
    m_placed += placed;
    return true;
}

void UiLayout::Add(GameObject& o, int parent) {
    if (!o.activeSelf() || o.IsDestroyPending()) return;
    const size_t index = m_elements.size();
    {
        Element& e = m_elements.emplace_back();
        e.node.object = &o;
        e.parent = parent;
        ObjectWorld::WatchStructure(o, true);
        o.transform().WatchLayout();
        m_byTransform.emplace_back(&o.transform(), static_cast<uint32_t>(index));
        // The element's layout is written into its Transform here, before
        // its children read its rectangle.
        Place(e);
    }
    for (const auto& child : o.children()) Add(*child, static_cast<int>(index));
    m_elements[index].subtreeEnd = m_elements.size();
}

void UiLayout::Rebuild(const ObjectWorld& world) {
    m_canvases.clear();
    m_elements.clear();
    m_byTransform.clear();
    Canvas::CollectRootCanvases(world, m_scratch);
    for (Canvas* canvas : m_scratch) {
        CanvasSpan span;
        span.canvas = canvas;
        span.begin = m_elements.size();
        // What hides or reorders the canvas is a change to watch.
        for (const GameObject* up = canvas->gameObject().parent(); up; up = up->parent())
            ObjectWorld::WatchStructure(*up, false);
        Add(canvas->gameObject(), -1);
        span.end = m_elements.size();
        m_canvases.push_back(span);
    }
    std::sort(m_byTransform.begin(), m_byTransform.end(),
              [](const auto& x, const auto& y) { return std::less<>()(x.first, y.first); });
    // Whatever was reported is laid out now (and the list may name objects
    // that are gone: it is not read), and so is what the walk wrote.
    world.ClearLayoutChanges();
    m_lastPlaced = m_elements.size();
    m_placed += m_lastPlaced;
}

bool UiLayout::Update(const ObjectWorld& world) {
    // The structure first: after a change the elements may be gone.
    if (m_laidOut && world.structureVersion() == m_structureVersion) {
        if (!RefreshChanged(world)) return false;
        ++m_version;
        return true;
    }
    Rebuild(world);
    m_structureVersion = world.structureVersion();
    m_laidOut = true;
    ++m_version;
    return true;
}

}  // namespace engine
