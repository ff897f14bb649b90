#include "platform/ui/UiRaycaster.h"

#include "platform/core/ObjectWorld.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiTree.h"

namespace engine {

namespace {

bool IsTarget(const GameObject& o) {
    for (const auto& c : o.components()) {
        const auto* g = dynamic_cast<const Graphic*>(c.get());
        if (g && g->raycastTarget && g->isActiveAndEnabled()) return true;
    }
    return false;
}

}  // namespace

UiRaycastHit UiRaycaster::Raycast(const ObjectWorld& engine, Vec2 screenPosition) {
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
