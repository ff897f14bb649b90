#include "platform/ui/UiRaycaster.h"

#include "platform/core/ObjectWorld.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiTree.h"

namespace engine {

namespace {

bool IsTarget(const GameObject& o) {
    for (const auto& c : o.components()) {
        const auto* g = dynamic_cast<const Graphic*>(c.get());
        if (g && g->raycastTarget() && g->isActiveAndEnabled()) return true;
    }
    return false;
}

}  // namespace

UiRaycastHit UiRaycaster::Raycast(const UiLayout& layout, Vec2 screenPosition) {
    const auto& elements = layout.elements();
    const auto& canvases = layout.canvases();
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        Canvas& canvas = *it->canvas;
        const Vec2 p = canvas.ScreenToCanvas(screenPosition);
        // The last target in drawing order is on top.
        for (size_t i = it->end; i-- > it->begin;) {
            const UiNode& node = elements[i].node;
            if (!node.blocksRaycasts || !node.Contains(p) || !IsTarget(*node.object)) continue;
            UiRaycastHit hit;
            hit.object = node.object;
            hit.interactable = node.interactable;
            hit.canvas = &canvas;
            hit.canvasPosition = p;
            return hit;
        }
    }
    return {};
}

UiRaycastHit UiRaycaster::Raycast(const ObjectWorld& engine, Vec2 screenPosition) {
    if (UiLayout* layout = engine.subsystem<UiLayout>()) {
        layout->Update(engine);
        return Raycast(*layout, screenPosition);
    }
    // Kept between calls: the pointer is tested every frame and must not
    // allocate. The UI runs on the main thread only.
    static std::vector<Canvas*> canvases;
    Canvas::CollectRootCanvases(engine, canvases);
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        Canvas& canvas = **it;
        const Vec2 p = canvas.ScreenToCanvas(screenPosition);
        UiRaycastHit hit;
        UiTree::Walk(canvas, [&](const UiNode& node) {
            // The geometry first: most nodes are not under the pointer, and
            // looking for a target graphic goes through every component.
            if (!node.blocksRaycasts || !node.Contains(p) || !IsTarget(*node.object)) return;
            hit.object = node.object;  // later in drawing order is on top
            hit.interactable = node.interactable;
        });
        if (hit) {
            hit.canvas = &canvas;
            hit.canvasPosition = p;
            return hit;
        }
    }
    return {};
}

}  // namespace engine
