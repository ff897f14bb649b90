/*
 * Turns a press or drag along a track into a value and mirrors that value in anchors. A pointer
 * position becomes a fraction of the track in FollowPointer, passes through SetNormalizedValue and
 * SetValue, and is limited in Constrain before UpdateVisuals places fill and handle. m_grabOffset
 * is set by the press and stays in force for the drags that follow.
 */
#include "platform/ui/Slider.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"

namespace engine {

Slider::Slider(const Slider& o)
    : Component(o),
      PointerHandler(o),
      interactable(o.interactable),
      minValue(o.minValue),
      maxValue(o.maxValue),
      wholeNumbers(o.wholeNumbers),
      direction(o.direction),
      fillRect(o.fillRect),
      handleRect(o.handleRect),
      onValueChanged(o.onValueChanged),
      m_value(o.m_value) {}

bool Slider::Reversed() const {
    return direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
}

bool Slider::Vertical() const {
    return direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom;
}

float Slider::Constrain(float v) const {
    // minValue may be larger than maxValue; the limits are sorted here because a clamp needs the
    // lower one first.
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = Mathf::Clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    return v;
}

void Slider::SetValue(float v) {
    const float before = m_value;
    SetValueWithoutNotify(v);
    // Compared after constraining, so with wholeNumbers a move from 3 to 3.4 stays at 3 and runs
    // no listener.
    if (m_value != before) onValueChanged.Invoke(m_value);
}

void Slider::SetValueWithoutNotify(float v) {
    m_value = Constrain(v);
    UpdateVisuals();
}

float Slider::normalizedValue() const {
    if (maxValue == minValue) return 0;
    return Mathf::Clamp01((m_value - minValue) / (maxValue - minValue));
}

void Slider::SetNormalizedValue(float t) {
    SetValue(minValue + (maxValue - minValue) * Mathf::Clamp01(t));
}

bool Slider::IsInteractable() const {
    return interactable && CanvasGroup::AllowsInteraction(gameObject());
}

RectTransform* Slider::Track() const {
    // A candidate whose parent has no RectTransform is passed over, so the order is handle, fill,
    // own rectangle.
    for (const Ref<RectTransform>* r : {&handleRect, &fillRect}) {
        if (RectTransform* rt = r->Get()) {
            if (GameObject* p = rt->gameObject().parent())
                if (auto* track = p->GetComponent<RectTransform>()) return track;
        }
    }
    return GetComponent<RectTransform>();
}

void Slider::FollowPointer(Vec2 canvasPosition) {
    RectTransform* track = Track();
    if (!track) return;
    const UiRect r = track->rect();
    const Vec2 local = track->CanvasToLocal(canvasPosition) - m_grabOffset;
    float t = Vertical() ? (r.height > 0 ? (local.y - r.yMin()) / r.height : 0)
                         : (r.width > 0 ? (local.x - r.xMin()) / r.width : 0);
    t = Mathf::Clamp01(t);
    // Until here t counts from the left or bottom edge. With RightToLeft, a point 50 units into a
    // 200 unit track gives 0.25, flipped to 0.75; in the range 0 to 10 that sets 7.5.
    if (Reversed()) t = 1 - t;
    SetNormalizedValue(t);
}

void Slider::OnPointerDown(const PointerEventData& e) {
    if (!IsInteractable()) return;
    m_grabOffset = {};
    RectTransform* handle = handleRect.Get();
    RectTransform* track = Track();
    if (handle && track && handle->ContainsCanvasPoint(e.position)) {
        // Keep the point of the handle that was grabbed under the pointer.
        const Vec2 handleCenter =
            track->CanvasToLocal(handle->LocalToCanvas().Apply(handle->rect().center()));
        const Vec2 d = track->CanvasToLocal(e.position) - handleCenter;
        // Grabbing 4 units right of the centre stores 4, which FollowPointer subtracts again, so
        // the press counts as one on the handle's centre.
        m_grabOffset = Vertical() ? Vec2{0, d.y} : Vec2{d.x, 0};
    }
    FollowPointer(e.position);
}

void Slider::OnDrag(const PointerEventData& e) {
    if (IsInteractable()) FollowPointer(e.position);
}

void Slider::OnEnable() {
    // Reflect writes m_value unchecked; this constrains it without running listeners.
    SetValueWithoutNotify(m_value);
}

void Slider::LateUpdate() {
    // Range and direction are public fields that change without a setter, so the anchors are
    // refreshed here.
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    const float t = normalizedValue();
    const int axis = Vertical() ? 1 : 0;
    auto set = [axis](Vec2& v, float x) { (axis == 0 ? v.x : v.y) = x; };
    if (RectTransform* fill = fillRect.Get()) {
        Vec2 lo{0, 0}, hi{1, 1};
        // At t = 0.25 a reversed fill spans 0.75 to 1, any other 0 to 0.25.
        if (Reversed()) {
            set(lo, 1 - t);
        } else {
            set(hi, t);
        }
        fill->SetAnchors(lo, hi);
    }
    if (RectTransform* handle = handleRect.Get()) {
        Vec2 lo = handle->anchorMin(), hi = handle->anchorMax();
        const float at = Reversed() ? 1 - t : t;
        set(lo, at);
        set(hi, at);
        handle->SetAnchors(lo, hi);
    }
}

}  // namespace engine
