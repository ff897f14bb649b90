#include "platform/ui/UiLayout.h"

#include <bit>

#include "platform/core/ObjectWorld.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiTree.h"

namespace engine {

bool UiLayout::Element::Inputs::SameAs(const Inputs& o) const {
    // A sum of differences, no early exit: the loop vectorises.
    uint32_t differ =
        std::bit_cast<uint32_t>(raycastTargets) ^ std::bit_cast<uint32_t>(o.raycastTargets);
    for (size_t i = 0; i < std::size(values); ++i)
        differ |= std::bit_cast<uint32_t>(values[i]) ^ std::bit_cast<uint32_t>(o.values[i]);
    return differ == 0;
}

void UiLayout::Capture(const Element& e, Element::Inputs& out) {
    float* v = out.values;
    const Transform& t = *e.transform;
    const Vec3 p = t.localPosition(), s = t.localScale();
    v[0] = p.x;
    v[1] = p.y;
    v[2] = t.localRotation();
    v[3] = s.x;
    v[4] = s.y;
    if (const RectTransform* rt = e.rectTransform) {
        v[5] = rt->anchorMin.x;
        v[6] = rt->anchorMin.y;
        v[7] = rt->anchorMax.x;
        v[8] = rt->anchorMax.y;
        v[9] = rt->pivot.x;
        v[10] = rt->pivot.y;
        v[11] = rt->anchoredPosition.x;
        v[12] = rt->anchoredPosition.y;
        v[13] = rt->sizeDelta.x;
        v[14] = rt->sizeDelta.y;
        v[15] = rt->feedbackScale();
    } else {
        for (int i = 5; i <= 15; ++i) v[i] = 0;
    }
    const CanvasGroup* g = e.group;
    v[16] = g && g->interactable ? 1.0f : 0.0f;
    v[17] = g && g->blocksRaycasts ? 1.0f : 0.0f;
    v[18] = 0;  // spare
    out.raycastTargets = 0;
    if (!e.moreGraphics) {
        if (e.graphic && e.graphic->raycastTarget) out.raycastTargets = 1;
        return;
    }
    int bits = 0, bit = 1;
    for (const auto& c : e.node.object->components()) {
        if (const auto* graphic = dynamic_cast<const Graphic*>(c.get())) {
            if (graphic->raycastTarget) bits |= bit;
            bit <<= 1;
        }
    }
    out.raycastTargets = static_cast<float>(bits);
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
    Element::Inputs now;
    for (size_t i = 0; i < m_elements.size();) {
        Element& e = m_elements[i];
        Capture(e, now);
        if (now.SameAs(e.inputs)) {
            ++i;
            continue;
        }
        // Parents come before their children: each is placed from its
        // parent's new node.
        const size_t end = e.subtreeEnd;
        for (size_t j = i; j < end; ++j) Place(m_elements[j]);
        for (size_t j = i; j < end; ++j) Capture(m_elements[j], m_elements[j].inputs);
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
    for (Element& e : m_elements) Capture(e, e.inputs);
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
