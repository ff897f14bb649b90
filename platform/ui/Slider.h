#pragma once
// A value between minValue and maxValue set by pressing or dragging along
// the slider. The track is the parent rectangle of the handle (or of the
// fill, or the slider's own rectangle); the fill's anchors and the handle's
// anchors follow the value. Pressing on the handle keeps the grab point, so
// the handle does not jump.
#include <array>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/EnumNames.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiEvent.h"

namespace engine {

KV_ENUM(SliderDirection, LeftToRight, RightToLeft, BottomToTop, TopToBottom)

class Slider final : public Component, public PointerHandler {
    KV_COMPONENT(Slider)

  public:
    bool interactable = true;
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    SliderDirection direction = SliderDirection::LeftToRight;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    UiEvent<float> onValueChanged;

    template <typename V>
    void Reflect(V& v) {
        v("interactable", interactable);
        v("minValue", minValue);
        v("maxValue", maxValue);
        v("wholeNumbers", wholeNumbers);
        v("direction", direction);
        v("fillRect", fillRect);
        v("handleRect", handleRect);
        v("value", m_value);
    }

    float value() const { return m_value; }
    // Clamped to the range (and rounded with wholeNumbers); onValueChanged
    // runs when the value changes.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    float normalizedValue() const;
    void SetNormalizedValue(float t);
    bool IsInteractable() const;

    unsigned HandledPointerEvents() const override { return kPress | kDrag; }
    bool UsesDragThreshold() const override { return false; }
    void OnPointerDown(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;

    void OnEnable() override;
    void LateUpdate() override;

    Slider() = default;
    Slider(const Slider& o);

  private:
    float Constrain(float value) const;
    bool Reversed() const;
    bool Vertical() const;
    RectTransform* Track() const;
    void FollowPointer(Vec2 canvasPosition);
    void UpdateVisuals();

    float m_value = 0;
    Vec2 m_grabOffset;
};

}  // namespace engine
