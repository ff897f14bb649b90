/*
 * Builds the list of controls that keyboard navigation can reach and picks an index from it.
 * Collect walks the root canvases in drawing order and keeps only the candidates sharing the scope
 * of the last one found, so a dialog under its own group shuts out what lies below. Step and
 * Nearest then work purely on that list and return -1 when nothing fits.
 */
#include "platform/ui/FocusNavigator.h"

#include <cmath>
#include <limits>

#include "platform/core/ObjectWorld.h"
#include "platform/ui/Focusable.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UiTree.h"

namespace engine {

namespace {

// The outermost enabled group at or above `o` inside its root canvas, else
// the root canvas's object.
const GameObject* ScopeOf(const GameObject& o, const GameObject& canvasObject) {
    const GameObject* scope = &canvasObject;
    // Going upward, each enabled group replaces the one before, so the outermost wins and groups
    // nested inside a dialog do not split it.
    for (const GameObject* p = &o; p && p != &canvasObject; p = p->parent()) {
        if (const CanvasGroup* g = p->GetComponent<CanvasGroup>(); g && g->enabled()) scope = p;
    }
    return scope;
}

}  // namespace

ScrollRect* FocusNavigator::ScrollViewOf(const GameObject& control) {
    for (const GameObject* p = control.parent(); p; p = p->parent()) {
        if (ScrollRect* s = p->GetComponent<ScrollRect>(); s && s->isActiveAndEnabled()) return s;
        if (const Canvas* c = p->GetComponent<Canvas>(); c && c->isRootCanvas()) break;
    }
    return nullptr;
}

namespace {

Vec2 DirectionOf(NavigationAction action) {
    switch (action) {
        case NavigationAction::Up:
            return {0, 1};  // canvas space is y up
        case NavigationAction::Down:
            return {0, -1};
        case NavigationAction::Left:
            return {-1, 0};
        case NavigationAction::Right:
            return {1, 0};
        default:
            return {0, 0};
    }
}

}  // namespace

void FocusNavigator::Collect(const ObjectWorld& world, std::vector<FocusCandidate>& out) {
    out.clear();
    // Kept between calls, like the raycaster's: the UI runs on the main thread.
    static std::vector<Canvas*> canvases;
    // Runs parallel to `out`: scopes[i] belongs to out[i], so both must be pushed together.
    static std::vector<const GameObject*> scopes;
    scopes.clear();
    Canvas::CollectRootCanvases(world, canvases);
    for (Canvas* canvas : canvases) {
        UiTree::Walk(*canvas, [&](const UiNode& node) {
            if (node.alpha <= 0 || !node.interactable || !node.blocksRaycasts) return;
            for (const auto& c : node.object->components()) {
                auto* f = dynamic_cast<Focusable*>(c.get());
                if (!f || !f->CanTakeFocus()) continue;
                UiRect bounds = node.CanvasBounds();
                // A control clipped away inside a scroll view stays reachable, because focusing it
                // scrolls it into view. Clipped by anything else, it must show some area.
                if (node.clipped && !ScrollViewOf(*node.object)) {
                    const UiRect visible = bounds.Intersect(node.clip);
                    if (visible.width <= 0 || visible.height <= 0) return;
                }
                if (bounds.width <= 0 && bounds.height <= 0) return;
                out.push_back({c.get(), f, bounds});
                scopes.push_back(ScopeOf(*node.object, canvas->gameObject()));
                return;
            }
        });
    }
    if (out.empty()) return;
    const GameObject* top = scopes.back();
    size_t kept = 0;
    // Compacts in place, keeping the order; `kept` never passes i, so no unread entry is
    // overwritten.
    for (size_t i = 0; i < out.size(); ++i)
        if (scopes[i] == top) out[kept++] = out[i];
    out.resize(kept);
}

int FocusNavigator::Step(const std::vector<FocusCandidate>& candidates, int from,
                         NavigationAction action) {
    const int n = static_cast<int>(candidates.size());
    if (n == 0) return -1;
    const Vec2 direction = DirectionOf(action);
    const bool moves = action == NavigationAction::Next || action == NavigationAction::Previous ||
                       direction != Vec2{0, 0};
    if (!moves) return -1;
    // With no valid start, Previous enters at the last candidate and any other move at the first.
    if (from < 0 || from >= n) return action == NavigationAction::Previous ? n - 1 : 0;
    if (action == NavigationAction::Next) return (from + 1) % n;
    // Adding n keeps the remainder from going negative: from 0 of 3 gives 2.
    if (action == NavigationAction::Previous) return (from + n - 1) % n;

    const Vec2 origin = candidates[from].bounds.center();
    int best = -1;
    float bestScore = std::numeric_limits<float>::max();
    for (int i = 0; i < n; ++i) {
        if (i == from) continue;
        const Vec2 v = candidates[i].bounds.center() - origin;
        const float along = v.x * direction.x + v.y * direction.y;
        if (along <= 0.5f) continue;  // not that way (half a canvas unit: rounding)
        const float sideways = std::fabs(v.x * direction.y - v.y * direction.x);
        // Sideways distance counts double, favouring controls in line. Going right, one at offset
        // (100, 0) scores 100 and beats one at (60, 30), which scores 60 + 2 * 30 = 120 although
        // it is closer.
        const float score = along + 2 * sideways;
        if (score < bestScore) {
            bestScore = score;
            best = i;
        }
    }
    return best;
}

// On equal distances the earlier candidate wins. An empty list gives -1, on which Navigate clears
// the focus.
int FocusNavigator::Nearest(const std::vector<FocusCandidate>& candidates, Vec2 point) {
    int best = -1;
    float bestDistance = std::numeric_limits<float>::max();
    for (int i = 0; i < static_cast<int>(candidates.size()); ++i) {
        const float d = Vec2::Distance(candidates[i].bounds.center(), point);
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return best;
}

}  // namespace engine
