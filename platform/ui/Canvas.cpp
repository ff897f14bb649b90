/*
 * Maps between screen pixels, canvas units and world points, and finds the root canvases in
 * sorting order. All conversions share one scale from ScaleFor, computed from the current screen
 * size on each call, so nothing needs refreshing after a resize. Changes to order, resolution or
 * enabled state are reported to the world as structure changes.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>

#include "platform/core/ObjectWorld.h"
#include "platform/render/Camera.h"

namespace engine {

namespace {

Vec2 ScreenSizeOf(const Canvas& canvas) {
    const ObjectWorld* e = canvas.gameObject().world();
    // Without a world the reference resolution stands in for the screen, which makes the scale 1.
    if (!e) return canvas.referenceResolution();
    return {static_cast<float>(e->screenWidth()), static_cast<float>(e->screenHeight())};
}

// Root canvases are found without descending into them: their trees can be
// large and hold no further roots.
void CollectFrom(GameObject& o, std::vector<Canvas*>& out) {
    if (!o.activeSelf() || o.IsDestroyPending()) return;
    // A disabled canvas also ends the descent, so canvases nested below it are not collected in
    // its place.
    if (Canvas* c = o.GetComponent<Canvas>()) {
        if (c->enabled()) out.push_back(c);
        return;
    }
    for (const auto& child : o.children()) CollectFrom(*child, out);
}

}  // namespace

void Canvas::SetSortingOrder(int order) {
    if (order == m_sortingOrder) return;
    m_sortingOrder = order;
    NoteChange();
}

void Canvas::SetReferenceResolution(Vec2 resolution) {
    if (resolution.x == m_referenceResolution.x && resolution.y == m_referenceResolution.y) return;
    m_referenceResolution = resolution;
    NoteChange();
}

void Canvas::NoteChange() {
    if (ObjectWorld* w = gameObject().world()) w->NoteStructureChange();
}

void Canvas::OnEnable() {
    world().NoteStructureChange();
}

void Canvas::OnDisable() {
    world().NoteStructureChange();
}

// The smaller ratio makes the whole reference area fit: 1080 x 1920 on a 540 x 1920 screen gives
// min(0.5, 1) = 0.5, and size() is then 1080 x 3840. The lower bound keeps callers from dividing
// by zero when the screen has no size.
float Canvas::ScaleFor(Vec2 reference, float screenWidth, float screenHeight) {
    if (reference.x <= 0 || reference.y <= 0) return 1;
    return std::max(1e-6f, std::min(screenWidth / reference.x, screenHeight / reference.y));
}

float Canvas::scaleFactor() const {
    const Vec2 s = ScreenSizeOf(*this);
    return ScaleFor(m_referenceResolution, s.x, s.y);
}

Vec2 Canvas::size() const {
    const Vec2 s = ScreenSizeOf(*this);
    const float k = ScaleFor(m_referenceResolution, s.x, s.y);
    return {s.x / k, s.y / k};
}

// Screen y runs down from the top, canvas y up from the bottom. At scale 0.5 on a screen 960 high,
// (100, 60) becomes (200, 1800), and CanvasToScreen turns it back.
Vec2 Canvas::ScreenToCanvas(Vec2 screen) const {
    const Vec2 s = ScreenSizeOf(*this);
    const float k = ScaleFor(m_referenceResolution, s.x, s.y);
    return {screen.x / k, (s.y - screen.y) / k};
}

Vec2 Canvas::CanvasToScreen(Vec2 canvas) const {
    const Vec2 s = ScreenSizeOf(*this);
    const float k = ScaleFor(m_referenceResolution, s.x, s.y);
    return {canvas.x * k, s.y - canvas.y * k};
}

Vec2 Canvas::WorldToCanvas(const Camera& camera, Vec3 world) const {
    return ScreenToCanvas(camera.WorldToScreenPoint(world));
}

Vec3 Canvas::CanvasToWorld(const Camera& camera, Vec2 canvas) const {
    return camera.ScreenToWorldPoint(CanvasToScreen(canvas));
}

// Any canvas on an ancestor counts, enabled or not.
bool Canvas::isRootCanvas() const {
    for (const GameObject* o = gameObject().parent(); o; o = o->parent())
        if (o->GetComponent<Canvas>()) return false;
    return true;
}

// Keeps overwriting the result on the way up, so the topmost canvas wins; null when there is none.
Canvas* Canvas::RootCanvasOf(const GameObject& object) {
    Canvas* found = nullptr;
    for (const GameObject* o = &object; o; o = o->parent())
        if (Canvas* c = o->GetComponent<Canvas>()) found = c;
    return found;
}

void Canvas::CollectRootCanvases(const ObjectWorld& engine, std::vector<Canvas*>& out) {
    out.clear();
    for (const auto& root : engine.roots()) CollectFrom(*root, out);
    // A stable insertion sort: there are few canvases, and std::stable_sort
    // would take a scratch buffer from the heap every frame.
    for (size_t i = 1; i < out.size(); ++i) {
        Canvas* c = out[i];
        size_t j = i;
        // The strict comparison keeps canvases of equal order in hierarchy order: orders 5, 0, 5
        // become 0, 5, 5 with the two fives unswapped.
        for (; j > 0 && out[j - 1]->m_sortingOrder > c->m_sortingOrder; --j) out[j] = out[j - 1];
        out[j] = c;
    }
}

}  // namespace engine
