/*
 * Moves a content rectangle inside a viewport by drag, inertia, spring or direct call, and reports
 * the moves to listeners. ComputeBounds measures both rectangles in the viewport's space, and
 * CalculateOffset tells how far the content must shift to be within its limits; dragging,
 * LateUpdate and OutOfBounds build on these two. The drag callbacks place the content directly,
 * while LateUpdate derives the speed from that movement and carries it on after release. Once
 * nothing moves, LateUpdate stores a Rest record and a layout mark and skips its work until one of
 * them no longer holds.
 */
#include "platform/ui/ScrollRect.h"

#include <cmath>
#include <limits>

#include "platform/core/ObjectWorld.h"
#include "platform/core/Transform.h"

namespace engine {

namespace {

// A critically damped spring toward `target` (the engine's SmoothDamp).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // Keeps omega finite when the elasticity is 0.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    // Approximates exp(-x), the decay of the spring over dt.
    const float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    float out = target + (change + temp) * e;
    // The step would pass the target: stop on it with no speed left, so the spring doesn't swing
    // back and forth.
    if ((target - current > 0.0f) == (out > target)) {
        out = target;
        velocity = dt > 0 ? (out - target) / dt : 0;
    }
    return out;
}

// How far content dragged past its end by `overStretching` moves: less and
// less, never more than the viewport.
float RubberDelta(float overStretching, float viewSize) {
    // With a view 300 high, a pull of 100 past the end moves the content 300 * (1 - 1 / (100 *
    // 0.55 / 300 + 1)), about 46; a huge pull approaches 300.
    if (viewSize <= 0) return 0;
    return (1.0f - 1.0f / ((std::fabs(overStretching) * 0.55f / viewSize) + 1.0f)) * viewSize *
           (overStretching < 0 ? -1.0f : 1.0f);
}

float& Axis(Vec2& v, int a) {
    return a == 0 ? v.x : v.y;
}
float Axis(const Vec2& v, int a) {
    return a == 0 ? v.x : v.y;
}

}  // namespace

// Copies the settings only. Speed, drag and rest state start afresh, so the copy's first
// LateUpdate with a content set counts as a move and is reported.
ScrollRect::ScrollRect(const ScrollRect& o)
    : Component(o),
      PointerHandler(o),
      content(o.content),
      viewport(o.viewport),
      horizontal(o.horizontal),
      vertical(o.vertical),
      movementType(o.movementType),
      elasticity(o.elasticity),
      inertia(o.inertia),
      decelerationRate(o.decelerationRate),
      onValueChanged(o.onValueChanged) {}

RectTransform* ScrollRect::View() const {
    if (RectTransform* v = viewport.Get()) return v;
    return GetComponent<RectTransform>();
}

ScrollRect::Bounds ScrollRect::ComputeBounds() const {
    Bounds b;
    RectTransform* view = View();
    RectTransform* c = content.Get();
    if (!view || !c) return b;
    b.view = view->rect();
    Vec2 corners[4];
    c->GetWorldCorners(corners);
    const Affine2 toView = view->LocalToCanvas().Inverse();
    Vec2 lo = toView.Apply(corners[0]), hi = lo;
    // All four corners are needed: under rotation or a negative scale, corner 0 need not be the
    // lowest, and the box must enclose the whole content.
    for (const Vec2& p : corners) {
        const Vec2 q = toView.Apply(p);
        lo = {std::min(lo.x, q.x), std::min(lo.y, q.y)};
        hi = {std::max(hi.x, q.x), std::max(hi.y, q.y)};
    }
    // Content smaller than the view rests where its pivot says.
    const Vec2 size = hi - lo;
    // Smaller content is padded to the size of the view. Content 100 high in a view of 300 with
    // pivot y = 1 gets all 200 added below, so it rests against the top. CalculateOffset therefore
    // never meets content that falls short at both ends.
    const Vec2 excess = b.view.size() - size;
    if (excess.x > 0) {
        lo.x -= excess.x * c->pivot().x;
        hi.x += excess.x * (1 - c->pivot().x);
    }
    if (excess.y > 0) {
        lo.y -= excess.y * c->pivot().y;
        hi.y += excess.y * (1 - c->pivot().y);
    }
    b.content = UiRect::MinMax(lo, hi);
    return b;
}

// Returns what must be added, after a move by `delta`, to close the gap at an end. With a view of
// 0..300 and content of -500..300, a delta of -40 in y leaves the top at 260, so the offset is
// +40.
Vec2 ScrollRect::CalculateOffset(const Bounds& b, Vec2 delta) const {
    Vec2 offset;
    if (movementType == MovementType::Unrestricted) return offset;
    const Vec2 lo = b.content.min() + delta, hi = b.content.max() + delta;
    if (horizontal) {
        if (lo.x > b.view.xMin()) {
            offset.x = b.view.xMin() - lo.x;
        } else if (hi.x < b.view.xMax()) {
            offset.x = b.view.xMax() - hi.x;
        }
    }
    if (vertical) {
        if (hi.y < b.view.yMax()) {
            offset.y = b.view.yMax() - hi.y;
        } else if (lo.y > b.view.yMin()) {
            offset.y = b.view.yMin() - lo.y;
        }
    }
    // Bounds pass through canvas space, so a resting list is off by float
    // noise; that is not a reason to move it.
    if (std::fabs(offset.x) < 1e-3f) offset.x = 0;
    if (std::fabs(offset.y) < 1e-3f) offset.y = 0;
    return offset;
}

Vec2 ScrollRect::OutOfBounds() const {
    return CalculateOffset(ComputeBounds(), {});
}

void ScrollRect::ScrollToShow(const RectTransform& target, float margin) {
    RectTransform* view = View();
    RectTransform* c = content.Get();
    if (!view || !c) return;
    const Bounds b = ComputeBounds();
    Vec2 corners[4];
    target.GetWorldCorners(corners);
    const Affine2 toView = view->LocalToCanvas().Inverse();
    Vec2 lo = toView.Apply(corners[0]), hi = lo;
    for (const Vec2& p : corners) {
        const Vec2 q = toView.Apply(p);
        lo = {std::min(lo.x, q.x), std::min(lo.y, q.y)};
        hi = {std::max(hi.x, q.x), std::max(hi.y, q.y)};
    }
    Vec2 delta;
    for (int a = 0; a < 2; ++a) {
        // The margin narrows the window the target has to fit in, on both sides.
        const float viewMin = Axis(b.view.min(), a) + margin;
        const float viewMax = Axis(b.view.max(), a) - margin;
        const float tMin = Axis(lo, a), tMax = Axis(hi, a);
        float d = 0;
        // Too large to fit: show the start of the reading order (left, top).
        if (tMax - tMin > viewMax - viewMin) {
            d = a == 0 ? viewMin - tMin : viewMax - tMax;
        } else if (tMin < viewMin) {
            d = viewMin - tMin;
        } else if (tMax > viewMax) {
            d = viewMax - tMax;
        }
        // Keep the content where it may rest.
        const float room = Axis(b.content.size(), a) - Axis(b.view.size(), a);
        // Everything already fits along this axis, so there is nowhere to scroll.
        if (room <= 0) {
            d = 0;
        } else {
            const float newMin = Axis(b.content.min(), a) + d;
            const float lowest = Axis(b.view.max(), a) - Axis(b.content.size(), a);
            // For a view of 0..300 and content 800 high, the content's lower edge may lie between
            // -500 and 0. This limit wins over the margin, so a target at the very end can sit
            // closer to the edge than asked.
            d = std::clamp(newMin, lowest, Axis(b.view.min(), a)) - Axis(b.content.min(), a);
        }
        Axis(delta, a) = d;
    }
    // A target already in view leaves running motion alone; only an actual jump ends it.
    if (delta.x == 0 && delta.y == 0) return;
    SetContentPosition(c->effectiveAnchoredPosition() + delta);
    m_velocity = {};
}

void ScrollRect::SetContentPosition(Vec2 position) {
    RectTransform* c = content.Get();
    if (!c) return;
    const Vec2 current = c->effectiveAnchoredPosition();
    // An axis that may not scroll keeps its present coordinate, whatever the caller computed.
    if (!horizontal) position.x = current.x;
    if (!vertical) position.y = current.y;
    if (position.x != current.x || position.y != current.y) c->SetAnchoredPosition(position);
}

Vec2 ScrollRect::normalizedPosition() const {
    const Bounds b = ComputeBounds();
    Vec2 n;
    for (int a = 0; a < 2; ++a) {
        const float room = Axis(b.content.size(), a) - Axis(b.view.size(), a);
        if (room <= 0) {
            Axis(n, a) = Axis(b.view.min(), a) > Axis(b.content.min(), a) ? 1.0f : 0.0f;
        } else {
            // With a view of 0..300 and content of -500..300 the room is 500, and (0 + 500) / 500
            // = 1, the top of the list.
            Axis(n, a) = (Axis(b.view.min(), a) - Axis(b.content.min(), a)) / room;
        }
    }
    return n;
}

void ScrollRect::SetNormalizedPosition(Vec2 position) {
    SetHorizontalNormalizedPosition(position.x);
    SetVerticalNormalizedPosition(position.y);
}

// Writes to the content directly, so it works even when `horizontal` is off. The value isn't
// clamped: outside 0..1 it places the content past its end, where Elastic or Clamped brings it
// back in LateUpdate.
void ScrollRect::SetHorizontalNormalizedPosition(float x) {
    RectTransform* c = content.Get();
    if (!c) return;
    const Bounds b = ComputeBounds();
    const float room = b.content.width - b.view.width;
    const float wantedMin = b.view.xMin() - x * room;
    Vec2 p = c->effectiveAnchoredPosition();
    p.x += wantedMin - b.content.xMin();
    if (std::fabs(wantedMin - b.content.xMin()) > 0.001f) c->SetAnchoredPosition(p);
    m_velocity.x = 0;
}

void ScrollRect::SetVerticalNormalizedPosition(float y) {
    RectTransform* c = content.Get();
    if (!c) return;
    const Bounds b = ComputeBounds();
    const float room = b.content.height - b.view.height;
    // The reverse of normalizedPosition: with the view's lower edge at 0 and a room of 500, y = 1
    // puts the content's lower edge at -500.
    const float wantedMin = b.view.yMin() - y * room;
    Vec2 p = c->effectiveAnchoredPosition();
    p.y += wantedMin - b.content.yMin();
    if (std::fabs(wantedMin - b.content.yMin()) > 0.001f) c->SetAnchoredPosition(p);
    m_velocity.y = 0;
}

// Ends coasting even if no drag follows. Elastic content beyond its end still springs back, since
// LateUpdate also acts on the offset alone.
void ScrollRect::OnInitializePotentialDrag(const PointerEventData&) {
    m_velocity = {};
}

void ScrollRect::OnBeginDrag(const PointerEventData& e) {
    RectTransform* view = View();
    RectTransform* c = content.Get();
    if (!view || !c) return;
    // OnDrag measures from these two starting points instead of adding up steps, so the rubber
    // reduction isn't applied again to an already reduced position.
    m_pointerStartLocal = view->CanvasToLocal(e.position);
    m_contentStart = c->effectiveAnchoredPosition();
    m_dragging = true;
}

void ScrollRect::OnDrag(const PointerEventData& e) {
    RectTransform* view = View();
    RectTransform* c = content.Get();
    if (!m_dragging || !view || !c) return;
    const Vec2 pointer = view->CanvasToLocal(e.position);
    Vec2 position = m_contentStart + (pointer - m_pointerStartLocal);
    const Bounds b = ComputeBounds();
    // The offset first puts the content exactly at its end; Elastic then lets it hang over by the
    // damped part of the same distance, while Clamped leaves it there.
    const Vec2 offset = CalculateOffset(b, position - c->effectiveAnchoredPosition());
    position += offset;
    if (movementType == MovementType::Elastic) {
        for (int a = 0; a < 2; ++a)
            if (Axis(offset, a) != 0)
                Axis(position, a) -= RubberDelta(Axis(offset, a), Axis(b.view.size(), a));
    }
    SetContentPosition(position);
}

// The speed is kept, for LateUpdate to continue the motion with.
void ScrollRect::OnEndDrag(const PointerEventData&) {
    m_dragging = false;
}

void ScrollRect::OnDisable() {
    m_dragging = false;
    m_velocity = {};
}

const Transform* ScrollRect::RestingView() const {
    const RectTransform* view = View();
    return view ? &view->transform() : nullptr;
}

bool ScrollRect::StillAtRest() const {
    // No rest has been recorded, or it was cleared because the content is moving.
    if (!m_rest.stamp.taken) return false;
    const Rest now = RestNow();
    if (m_rest == now) return true;
    // Something elsewhere in the UI moved (an animated control, on this
    // screen or a hidden one): the bounds still hold while neither the
    // viewport nor the content, nor anything above them, reported a change.
    const RectTransform* c = content.Get();
    return m_rest.movementType == now.movementType && m_rest.horizontal == now.horizontal &&
           m_rest.vertical == now.vertical && c &&
           m_restMark.Holds(world(), &c->transform(), RestingView());
}

// The settings are part of the record because switching from Unrestricted to Elastic, for example,
// can start a motion without any layout change.
ScrollRect::Rest ScrollRect::RestNow() const {
    return {UiChangeStamp::Of(world()), movementType, horizontal, vertical};
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.Get();
    if (!c) return;
    // At rest, and no laid-out object moved since: the bounds are what they
    // were, so nothing moves and nothing is to be told.
    if (!m_dragging && StillAtRest()) return;
    // Cleared until this call proves that the content rests.
    m_rest = {};
    const float dt = world().time().unscaledDeltaTime;
    Bounds b = ComputeBounds();
    const Vec2 offset = CalculateOffset(b, {});
    // Only a move of the content below changes the bounds within this call:
    // a list at rest (most frames, and a hidden screen's lists every frame)
    // measures them once.
    bool contentMoved = false;
    if (!m_dragging && dt > 0 &&
        (offset.x != 0 || offset.y != 0 || m_velocity.x != 0 || m_velocity.y != 0)) {
        contentMoved = true;
        Vec2 position = c->effectiveAnchoredPosition();
        for (int a = 0; a < 2; ++a) {
            if (a == 0 ? !horizontal : !vertical) {
                Axis(m_velocity, a) = 0;
                continue;
            }
            float& speed = Axis(m_velocity, a);
            // The spring takes over the speed left from the drag or coasting, so content flung
            // past its end runs on a little before it returns.
            if (movementType == MovementType::Elastic && Axis(offset, a) != 0) {
                const float start = Axis(position, a);
                Axis(position, a) =
                    SmoothDamp(start, start + Axis(offset, a), speed, elasticity, dt);
                if (std::fabs(speed) < 1) {
                    speed = 0;
                    // Close enough: rest exactly at the end.
                    if (std::fabs(start + Axis(offset, a) - Axis(position, a)) < 0.01f)
                        Axis(position, a) = start + Axis(offset, a);
                }
            } else if (inertia) {
                // The power makes the slowdown independent of the frame rate: at a rate of 0.135,
                // a speed of 1000 drops to about 367 after half a second, in however many steps.
                speed *= std::pow(decelerationRate, dt);
                if (std::fabs(speed) < 1) speed = 0;
                Axis(position, a) += speed * dt;
            } else {
                speed = 0;
            }
        }
        // Limits the new position before it is written, and drops the speed only on the axis that
        // hit its end.
        if (movementType == MovementType::Clamped) {
            const Vec2 clampOffset = CalculateOffset(b, position - c->effectiveAnchoredPosition());
            position += clampOffset;
            if (clampOffset.x != 0) m_velocity.x = 0;
            if (clampOffset.y != 0) m_velocity.y = 0;
        }
        SetContentPosition(position);
    }
    const Vec2 now = c->effectiveAnchoredPosition();
    // Blends in the speed of the drag: at 60 frames a second a sixth of the difference per frame,
    // above a tenth of a second all of it. Holding the pointer still before release thus lets the
    // speed fade. It needs the previous position, so it must come before that is overwritten
    // below.
    if (m_dragging && inertia && dt > 0) {
        const Vec2 fresh = (now - m_prevPosition) / dt;
        m_velocity = m_velocity + (fresh - m_velocity) * std::min(1.0f, dt * 10);
    }
    if (contentMoved) b = ComputeBounds();
    // A resized viewport or content counts as a move too, since it changes the normalized
    // position.
    const bool moved = !m_hasPrevious || now.x != m_prevPosition.x || now.y != m_prevPosition.y ||
                       !(b.view == m_prevBounds.view) || !(b.content == m_prevBounds.content);
    m_prevPosition = now;
    m_prevBounds = b;
    m_hasPrevious = true;
    // Before the listeners, whose changes (a list resizing the content) are
    // a reason to look again.
    if (!m_dragging && !contentMoved && m_velocity.x == 0 && m_velocity.y == 0 && offset.x == 0 &&
        offset.y == 0) {
        // Both are taken in the same call, since StillAtRest relies on them describing the same
        // moment.
        m_rest = RestNow();
        m_restMark.Take(world(), &c->transform(), RestingView());
    }
    // Comes last, when the previous position and bounds are stored: a listener that scrolls the
    // content causes a new difference, reported by the next LateUpdate.
    if (moved) onValueChanged.Invoke(normalizedPosition());
}

}  // namespace engine
