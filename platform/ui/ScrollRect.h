#pragma once
// Lets the player drag a content rectangle inside a viewport, vertically
// and/or horizontally. On release the content keeps its speed and slows down
// (inertia, decelerationRate is the share of speed left after a second).
// At the ends the content either stops (Clamped), stretches like rubber and
// springs back (Elastic, elasticity is the spring's time), or goes on
// (Unrestricted). The content is a child of the viewport; the viewport
// usually has a Mask. Times are unscaled: lists scroll while the game is
// paused.
//
// normalizedPosition: 0..1 per axis, x = 0 at the left end, y = 0 at the
// bottom end (1 is the top of a vertical list).
#include <array>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/EnumNames.h"
#include "platform/ui/LayoutMark.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiChangeStamp.h"
#include "platform/ui/UiEvent.h"

namespace engine {

KV_ENUM(MovementType, Unrestricted, Elastic, Clamped)

class ScrollRect final : public Component, public PointerHandler {
    KV_COMPONENT(ScrollRect)

  public:
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;  // not set: this object's rectangle
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;
    // The normalized position, whenever the content moved (checked each
    // LateUpdate).
    UiEvent<Vec2> onValueChanged;

    template <typename V>
    void Reflect(V& v) {
        v("content", content);
        v("viewport", viewport);
        v("horizontal", horizontal);
        v("vertical", vertical);
        v("movementType", movementType);
        v("elasticity", elasticity);
        v("inertia", inertia);
        v("decelerationRate", decelerationRate);
    }

    Vec2 velocity() const { return m_velocity; }  // canvas units per second
    void SetVelocity(Vec2 v) {
        m_velocity = v;
        m_rest = {};
    }
    void StopMovement() { m_velocity = {}; }
    bool isDragging() const { return m_dragging; }

    Vec2 normalizedPosition() const;
    void SetNormalizedPosition(Vec2 position);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float x);
    void SetVerticalNormalizedPosition(float y);

    // How far the content lies outside where it may rest (zero when inside).
    Vec2 OutOfBounds() const;
    // Scrolls at once, as little as it takes, so that `target` (an element of
    // the content) is inside the viewport with `margin` canvas units to spare
    // where the content allows; its top (or left) side when it is larger than
    // the viewport. The content stays within its resting bounds. The
    // keyboard focus uses it to bring a focused cell into view.
    void ScrollToShow(const RectTransform& target, float margin = 0);

    unsigned HandledPointerEvents() const override { return kDrag; }
    void OnInitializePotentialDrag(const PointerEventData& e) override;
    void OnBeginDrag(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void OnEndDrag(const PointerEventData& e) override;

    void OnDisable() override;
    void LateUpdate() override;

    ScrollRect() = default;
    ScrollRect(const ScrollRect& o);

  private:
    // Both in the viewport's own space.
    struct Bounds {
        UiRect view;
        UiRect content;
    };
    RectTransform* View() const;
    Bounds ComputeBounds() const;
    Vec2 CalculateOffset(const Bounds& b, Vec2 delta) const;
    void SetContentPosition(Vec2 position);

    Vec2 m_velocity;
    bool m_dragging = false;
    Vec2 m_pointerStartLocal;
    Vec2 m_contentStart;
    bool m_hasPrevious = false;
    Vec2 m_prevPosition;
    Bounds m_prevBounds;
    // When it came to rest (none while it moves), with the settings that
    // decide where it may rest.
    struct Rest {
        UiChangeStamp stamp;
        MovementType movementType = MovementType::Elastic;
        bool horizontal = false;
        bool vertical = false;
        bool operator==(const Rest&) const = default;
    };
    Rest RestNow() const;
    bool StillAtRest() const;
    const Transform* RestingView() const;
    Rest m_rest;
    LayoutMark m_restMark;  // taken with m_rest
};

}  // namespace engine
