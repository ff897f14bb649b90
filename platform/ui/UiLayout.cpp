#include "platform/ui/UiLayout.h"

#include <bit>

#include "platform/core/ObjectWorld.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiTree.h"

namespace engine {

namespace {

// Hands each input of an element's layout and hit-test, in a fixed order, to
// `take(index, value)`: what Capture copies and Unchanged compares.
template <typename F>
void ForEachInput(const UiLayout::Element& e, F&& take) {
    const Transform& t = *e.transform;
    const Vec3 p = t.localPosition(), s = t.localScale();
    take(0, p.x);
    take(1, p.y);
    take(2, t.localRotation());
    take(3, s.x);
    take(4, s.y);
    if (const RectTransform* rt = e.rectTransform) {
        take(5, rt->anchorMin.x);
        take(6, rt->anchorMin.y);
        take(7, rt->anchorMax.x);
        take(8, rt->anchorMax.y);
        take(9, rt->pivot.x);
        take(10, rt->pivot.y);
        take(11, rt->anchoredPosition.x);
        take(12, rt->anchoredPosition.y);
        take(13, rt->sizeDelta.x);
        take(14, rt->sizeDelta.y);
        take(15, rt->feedbackScale());
    }
    if (const CanvasGroup* g = e.group) {
        take(16, g->interactable ? 1.0f : 0.0f);
        take(17, g->blocksRaycasts ? 1.0f : 0.0f);
    }
    if (!e.moreGraphics) {
        take(18, e.graphic && e.graphic->raycastTarget ? 1.0f : 0.0f);
        return;
    }
    int bits = 0, bit = 1;
    for (const auto& c : e.node.object->components()) {
        if (const auto* graphic = dynamic_cast<const Graphic*>(c.get())) {
            if (graphic->raycastTarget) bits |= bit;
            bit <<= 1;
        }
    }
    take(18, static_cast<float>(bits));
}

}  // namespace

void UiLayout::Capture(Element& e) {
    e.inputs = {};
    ForEachInput(e, [&e](int i, float v) { e.inputs.values[i] = v; });
}

bool UiLayout::Unchanged(const Element& e) {
    // Bitwise, and straight from the fields (no copy to compare with): a
    // field set to the same value is no change, and a NaN that stays a NaN
    // is none either.
    uint32_t differ = 0;
    ForEachInput(e, [&](int i, float v) {
        differ |= std::bit_cast<uint32_t>(v) ^ std::bit_cast<uint32_t>(e.inputs.values[i]);
    });
    return differ == 0;
}

void UiLayout::Place(Element& e) {
    GameObject& o = *e.node.object;
    if (e.parent < 0) {
        e.node = UiTree::MakeNode(o, nullptr);
        return;
    }
    const UiNode base = UiTree::ChildBase(m_elements[static_cast<size_t>(e.parent)].node);
    e.node = UiTree::MakeNode(o, &base);
}

bool UiLayout::CanvasesChanged() const {
    for (const CanvasSpan& span : m_canvases) {
        const Canvas& c = *span.canvas;
        if (c.sortingOrder != span.sortingOrder ||
            c.referenceResolution.x != span.referenceResolution.x ||
            c.referenceResolution.y != span.referenceResolution.y)
            return true;
    }
    return false;
}

bool UiLayout::RefreshChanged() {
    bool changed = false;
    for (size_t i = 0; i < m_elements.size();) {
        const Element& e = m_elements[i];
        if (Unchanged(e)) {
            ++i;
            continue;
        }
        // Parents come before their children: each is placed from its
        // parent's new node.
        const size_t end = e.subtreeEnd;
        for (size_t j = i; j < end; ++j) Place(m_elements[j]);
        for (size_t j = i; j < end; ++j) Capture(m_elements[j]);
        changed = true;
        i = end;
    }
    return changed;
}

void UiLayout::Add(GameObject& o, int parent) {
    if (!o.activeSelf() || o.IsDestroyPending()) return;
    const size_t index = m_elements.size();
    {
        Element& e = m_elements.emplace_back();
        e.node.object = &o;
        e.parent = parent;
        e.transform = &o.transform();
        ObjectWorld::WatchStructure(o, true);
        e.rectTransform = o.GetComponent<RectTransform>();
        e.group = o.GetComponent<CanvasGroup>();
        for (const auto& c : o.components()) {
            if (const auto* g = dynamic_cast<const Graphic*>(c.get())) {
                if (e.graphic) {
                    e.moreGraphics = true;
                    break;
                }
                e.graphic = g;
            }
        }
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
    Canvas::CollectRootCanvases(world, m_scratch);
    for (Canvas* canvas : m_scratch) {
        CanvasSpan span;
        span.canvas = canvas;
        span.sortingOrder = canvas->sortingOrder;
        span.referenceResolution = canvas->referenceResolution;
        span.begin = m_elements.size();
        // What hides or reorders the canvas is a change to watch.
        for (const GameObject* up = canvas->gameObject().parent(); up; up = up->parent())
            ObjectWorld::WatchStructure(*up, false);
        Add(canvas->gameObject(), -1);
        span.end = m_elements.size();
        m_canvases.push_back(span);
    }
    // After the whole walk, so that the copy holds what the walk wrote.
    for (Element& e : m_elements) Capture(e);
}

bool UiLayout::Update(const ObjectWorld& world) {
    // The structure first: after a change the elements may be gone.
    if (m_laidOut && world.structureVersion() == m_structureVersion && !CanvasesChanged()) {
        if (!RefreshChanged()) return false;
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
