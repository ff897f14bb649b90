/*
 * Computes where a UI element lies from its anchors, pivot, size and Transform. Place lays one
 * object out inside its parent's rectangle; PlaceInCanvas chains such steps down from the root
 * canvas, and the geometry queries build on it at the cost of a walk up the hierarchy. m_synced
 * holds the Transform position the layout last accounted for: any difference from it is a pending
 * outside move, which effectiveAnchoredPosition adds in and SyncTransform folds into the field.
 */
#include "platform/ui/RectTransform.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"

namespace engine {

namespace {

const Canvas* AsRootCanvas(const GameObject& o) {
    const Canvas* c = o.GetComponent<Canvas>();
    return c && c->isRootCanvas() ? c : nullptr;
}

Vec2 Mul(Vec2 a, Vec2 b) {
    return {a.x * b.x, a.y * b.y};
}

}  // namespace

RectTransform::Placement RectTransform::Place(const GameObject& object, const UiRect& parentRect) {
    return Place(object, object.GetComponent<RectTransform>(), AsRootCanvas(object), parentRect);
}

RectTransform::Placement RectTransform::Place(const GameObject& object, const RectTransform* rt,
                                              const Canvas* rootCanvas, const UiRect& parentRect) {
    const Transform& t = object.transform();
    // A root canvas has its lower left corner at canvas (0, 0) whatever its pivot: at 1080 x 1920
    // with a centred pivot the rectangle starts at (-540, -960) and the map adds (540, 960).
    if (const Canvas* c = rootCanvas) {
        const Vec2 size = c->size();
        const Vec2 pivot = rt ? rt->m_pivot : Vec2{0.5f, 0.5f};
        return {{-pivot.x * size.x, -pivot.y * size.y, size.x, size.y},
                Affine2::TRS(Mul(pivot, size), 0, {1, 1})};
    }
    const Vec3 scale = t.localScale();
    // Shifting the parent's rectangle by -p cancels the object's own offset, so without rotation
    // or scale it covers the same area as the parent.
    if (!rt) {
        const Vec2 p = t.localPosition().XY();
        return {{parentRect.x - p.x, parentRect.y - p.y, parentRect.width, parentRect.height},
                Affine2::TRS(p, t.localRotation(), {scale.x, scale.y})};
    }
    // Along x, a parent from 0 to 1080 with anchors 0 and 1, sizeDelta -40 and pivot 0.5 gives a
    // width of 1040 and a reference point at 540.
    const Vec2 anchorLo = parentRect.min() + Mul(rt->m_anchorMin, parentRect.size());
    const Vec2 anchorHi = parentRect.min() + Mul(rt->m_anchorMax, parentRect.size());
    const Vec2 size = (anchorHi - anchorLo) + rt->m_sizeDelta;
    const Vec2 reference = anchorLo + Mul(anchorHi - anchorLo, rt->m_pivot);
    const Vec2 position = reference + rt->effectiveAnchoredPosition();
    const float fb = rt->m_feedbackScale;
    return {{-rt->m_pivot.x * size.x, -rt->m_pivot.y * size.y, size.x, size.y},
            Affine2::TRS(position, t.localRotation(), {scale.x * fb, scale.y * fb})};
}

RectTransform::Placement RectTransform::PlaceInCanvas(const GameObject& object) {
    const GameObject* parent = object.parent();
    // The walk ends at a root canvas, even one that has a parent, or at the top of the hierarchy.
    if (!parent || AsRootCanvas(object)) return Place(object, UiRect{});
    const Placement up = PlaceInCanvas(*parent);
    const Placement here = Place(object, up.rect);
    return {here.rect, up.toParent * here.toParent};
}

UiRect RectTransform::rect() const {
    return PlaceInCanvas(gameObject()).rect;
}

Affine2 RectTransform::LocalToCanvas() const {
    return PlaceInCanvas(gameObject()).toParent;
}

Vec2 RectTransform::CanvasToLocal(Vec2 canvasPoint) const {
    return LocalToCanvas().Inverse().Apply(canvasPoint);
}

void RectTransform::GetWorldCorners(Vec2 corners[4]) const {
    const Placement p = PlaceInCanvas(gameObject());
    const UiRect& r = p.rect;
    corners[0] = p.toParent.Apply({r.xMin(), r.yMin()});
    corners[1] = p.toParent.Apply({r.xMin(), r.yMax()});
    corners[2] = p.toParent.Apply({r.xMax(), r.yMax()});
    corners[3] = p.toParent.Apply({r.xMax(), r.yMin()});
}

UiRect RectTransform::GetWorldRect() const {
    Vec2 c[4];
    GetWorldCorners(c);
    Vec2 lo = c[0], hi = c[0];
    for (const Vec2& p : c) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return UiRect::MinMax(lo, hi);
}

// Tests in the element's own space, so a rotated element is hit on its true shape, not on its
// bounding box.
bool RectTransform::ContainsCanvasPoint(Vec2 canvasPoint) const {
    const Placement p = PlaceInCanvas(gameObject());
    return p.rect.Contains(p.toParent.Inverse().Apply(canvasPoint));
}

Canvas* RectTransform::canvas() const {
    return Canvas::RootCanvasOf(gameObject());
}

Vec2 RectTransform::ScreenToLocal(Vec2 screen) const {
    const Canvas* c = canvas();
    return CanvasToLocal(c ? c->ScreenToCanvas(screen) : screen);
}

Vec2 RectTransform::LocalToScreen(Vec2 local) const {
    const Vec2 p = LocalToCanvas().Apply(local);
    const Canvas* c = canvas();
    return c ? c->CanvasToScreen(p) : p;
}

Vec2 RectTransform::CanvasPosition() const {
    return LocalToCanvas().Apply({0, 0});
}

// Converts the target into the parent's space, where anchoredPosition is measured, and adds the
// distance still missing. A root canvas ignores the call.
void RectTransform::SetCanvasPosition(Vec2 canvasPoint) {
    const GameObject* parent = gameObject().parent();
    if (AsRootCanvas(gameObject())) return;
    const Placement up = parent ? PlaceInCanvas(*parent) : Placement{};
    const Placement here = Place(gameObject(), up.rect);
    const Vec2 target = up.toParent.Inverse().Apply(canvasPoint);
    const Vec2 current{here.toParent.tx, here.toParent.ty};
    SetAnchoredPosition(effectiveAnchoredPosition() + (target - current));
}

Vec2 RectTransform::effectiveAnchoredPosition() const {
    return m_anchoredPosition + (transform().localPosition().XY() - m_synced);
}

void RectTransform::SetAnchoredPosition(Vec2 position) {
    Write(m_anchoredPosition, position);
    // Makes the pending move zero; the Transform itself keeps its old position until the next
    // SyncTransform.
    m_synced = transform().localPosition().XY();
}

Vec2 RectTransform::offsetMin() const {
    return effectiveAnchoredPosition() - Mul(m_sizeDelta, m_pivot);
}

Vec2 RectTransform::offsetMax() const {
    return effectiveAnchoredPosition() + Mul(m_sizeDelta, Vec2{1 - m_pivot.x, 1 - m_pivot.y});
}

void RectTransform::SetOffsets(Vec2 min, Vec2 max) {
    // The size goes first because the position is worked out from it: offsets 10 and -10 with
    // pivot 0.5 give sizeDelta -20 and position 10 - 10 = 0.
    SetSizeDelta(max - min);
    SetAnchoredPosition(min + Mul(m_sizeDelta, m_pivot));
}

void RectTransform::Stretch(float inset) {
    SetAnchors({0, 0}, {1, 1});
    SetOffsets({inset, inset}, {-inset, -inset});
}

Vec2 RectTransform::ParentSize() const {
    const GameObject* parent = gameObject().parent();
    return parent ? PlaceInCanvas(*parent).rect.size() : Vec2{};
}

// The anchors already span part of the parent, so sizeDelta makes up the rest: a width of 300 with
// anchors 0 and 1 in a 1080 parent needs -780.
void RectTransform::SetSizeWithCurrentAnchors(bool vertical, float size) {
    const Vec2 parent = ParentSize();
    Vec2 delta = m_sizeDelta;
    if (vertical) {
        delta.y = size - parent.y * (m_anchorMax.y - m_anchorMin.y);
    } else {
        delta.x = size - parent.x * (m_anchorMax.x - m_anchorMin.x);
    }
    SetSizeDelta(delta);
}

void RectTransform::SyncTransform() {
    const GameObject* parent = gameObject().parent();
    SyncTransform(parent && !AsRootCanvas(gameObject()) ? PlaceInCanvas(*parent).rect : UiRect{});
}

RectTransform::Placement RectTransform::SyncTransform(const UiRect& parentRect) {
    Transform& t = transform();
    const Canvas* rootCanvas = AsRootCanvas(gameObject());
    // With anchoredPosition 20 and m_synced 100, a Transform moved to 130 makes anchoredPosition
    // 50, and Place then puts the pivot at 130 again.
    if (!rootCanvas) {
        m_anchoredPosition = effectiveAnchoredPosition();
        m_synced = t.localPosition().XY();  // folded in
    }
    const Placement p = Place(gameObject(), this, rootCanvas, parentRect);
    const Vec2 position{p.toParent.tx, p.toParent.ty};
    t.SetLocalPosition({position.x, position.y, t.localPosition().z});
    // Recorded so that the write above is not taken for an outside move next time.
    m_synced = position;
    return p;
}

}  // namespace engine
