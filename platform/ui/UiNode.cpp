/*
 * Tests points against a node's rectangle and finds its bounding box, going through toCanvas
 * because the rectangle is in the object's own space.
 */
#include "platform/ui/UiNode.h"

#include <cmath>

namespace engine {

bool UiNode::Contains(Vec2 canvasPoint) const {
    if (clipped && !clip.Contains(canvasPoint)) return false;
    const float det = toCanvas.a * toCanvas.d - toCanvas.b * toCanvas.c;
    // A matrix this flat has no usable inverse, so the node cannot be hit.
    if (std::fabs(det) < 1e-12f) return false;  // scaled to nothing
    return rect.Contains(toCanvas.Inverse().Apply(canvasPoint));
}

UiRect UiNode::CanvasBounds() const {
    // All four corners are mapped, since under rotation any of them can be the outermost.
    const Vec2 c[4] = {
        toCanvas.Apply({rect.xMin(), rect.yMin()}), toCanvas.Apply({rect.xMin(), rect.yMax()}),
        toCanvas.Apply({rect.xMax(), rect.yMax()}), toCanvas.Apply({rect.xMax(), rect.yMin()})};
    Vec2 lo = c[0], hi = c[0];
    for (const Vec2& p : c) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return UiRect::MinMax(lo, hi);
}

}  // namespace engine
