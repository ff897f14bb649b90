#pragma once
// Layout of a UI element inside its parent's rectangle, in canvas units
// (1080 x 1920 reference units, y up). The element's rectangle spans from
// anchorMin to anchorMax of the parent's rectangle, grown by sizeDelta, and
// its pivot sits anchoredPosition away from the anchors' reference point (the
// point between the anchors that the pivot picks out).
//
// The element's own space has its origin at the pivot; rect() is expressed
// in it. The Transform on the same object supplies rotation and scale about
// the pivot. Its localPosition mirrors the layout: the UI writes the pivot's
// place into it at the start of each frame and before drawing, so Transform
// world positions of UI objects read as canvas units. A move of the Transform
// made by someone else (a move tween, SetParent keeping the world pose) is
// taken as a move of anchoredPosition by the same amount.
//
// Objects under a canvas without a RectTransform take their parent's
// rectangle and are placed by their Transform alone.
#include <cstring>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Transform.h"
#include "platform/ui/UiRect.h"

namespace engine {

class Canvas;

class RectTransform final : public Component {
    KV_COMPONENT(RectTransform)

  public:
    // The fields are written through setters, which tell the layout (see
    // UiLayout) that the element changed; a write of the same value is none.
    Vec2 anchorMin() const { return m_anchorMin; }
    Vec2 anchorMax() const { return m_anchorMax; }
    Vec2 pivot() const { return m_pivot; }
    Vec2 anchoredPosition() const { return m_anchoredPosition; }
    Vec2 sizeDelta() const { return m_sizeDelta; }
    void SetAnchorMin(Vec2 v) { Write(m_anchorMin, v); }
    void SetAnchorMax(Vec2 v) { Write(m_anchorMax, v); }
    void SetPivot(Vec2 v) { Write(m_pivot, v); }
    void SetSizeDelta(Vec2 v) { Write(m_sizeDelta, v); }

    template <typename V>
    void Reflect(V& v) {
        v("anchorMin", m_anchorMin);
        v("anchorMax", m_anchorMax);
        v("pivot", m_pivot);
        v("anchoredPosition", m_anchoredPosition);
        v("sizeDelta", m_sizeDelta);
    }

    // Geometry, computed from the current fields of this element and its
    // ancestors (never stale) -------------------------------------------------

    // The rectangle in the element's own space (origin at the pivot).
    UiRect rect() const;
    // From the element's own space to canvas space.
    Affine2 LocalToCanvas() const;
    Vec2 CanvasToLocal(Vec2 canvasPoint) const;
    // The bounding box of the rectangle in canvas space.
    UiRect GetWorldRect() const;
    // Corners in canvas space: bottom-left, top-left, top-right, bottom-right.
    void GetWorldCorners(Vec2 corners[4]) const;
    bool ContainsCanvasPoint(Vec2 canvasPoint) const;
    // Through the root canvas, to and from screen pixels of the game viewport
    // (origin top-left, y down).
    Vec2 ScreenToLocal(Vec2 screen) const;
    Vec2 LocalToScreen(Vec2 local) const;
    Canvas* canvas() const;

    // The pivot's place in canvas space, and a move that puts it there.
    Vec2 CanvasPosition() const;
    void SetCanvasPosition(Vec2 canvasPoint);

    // anchoredPosition with any pending move of the Transform folded in.
    Vec2 effectiveAnchoredPosition() const;
    // Sets anchoredPosition, dropping a pending move of the Transform.
    void SetAnchoredPosition(Vec2 position);

    // Edits ----------------------------------------------------------------
    void SetAnchors(Vec2 min, Vec2 max) {
        SetAnchorMin(min);
        SetAnchorMax(max);
    }
    // Offsets of the rectangle's corners from the anchors' corners.
    Vec2 offsetMin() const;
    Vec2 offsetMax() const;
    void SetOffsets(Vec2 min, Vec2 max);
    // Fills the parent's rectangle, less an inset on every side.
    void Stretch(float inset = 0);
    // Gives the rectangle this size along the axis, keeping the anchors.
    void SetSizeWithCurrentAnchors(bool vertical, float size);

    // Extra scale about the pivot that controls apply as feedback (a pressed
    // button); not saved, not copied.
    float feedbackScale() const { return m_feedbackScale; }
    void SetFeedbackScale(float scale) {
        if (scale != m_feedbackScale) transform().NoteLayoutChange();
        m_feedbackScale = scale;
    }

    // Layout of one object from its parent's rectangle: its own rectangle and
    // the map from its space to its parent's space. Root canvases ignore the
    // parent rectangle.
    struct Placement {
        UiRect rect;
        Affine2 toParent;
    };

    // Writes the layout into the Transform (see the top of this file); the
    // second form is for a walk down the tree that knows the parent's rect,
    // and returns the placement it wrote (Place's, once synced).
    void SyncTransform();
    Placement SyncTransform(const UiRect& parentRect);

    static Placement Place(const GameObject& object, const UiRect& parentRect);
    // rect() and LocalToCanvas() of any object (with or without a
    // RectTransform), in one walk up the hierarchy.
    static Placement PlaceInCanvas(const GameObject& object);

    RectTransform() = default;
    RectTransform(const RectTransform& o)
        : Component(o),
          m_anchorMin(o.m_anchorMin),
          m_anchorMax(o.m_anchorMax),
          m_pivot(o.m_pivot),
          m_anchoredPosition(o.m_anchoredPosition),
          m_sizeDelta(o.m_sizeDelta),
          m_synced(o.m_synced) {}

  private:
    void Write(Vec2& field, Vec2 value) {
        if (std::memcmp(&field, &value, sizeof(Vec2)) != 0) transform().NoteLayoutChange();
        field = value;
    }
    Vec2 ParentSize() const;
    // Place, with the object's RectTransform and its canvas if it is a root
    // canvas (either may be null) already looked up.
    static Placement Place(const GameObject& object, const RectTransform* rt,
                           const Canvas* rootCanvas, const UiRect& parentRect);

    Vec2 m_anchorMin{0.5f, 0.5f};
    Vec2 m_anchorMax{0.5f, 0.5f};
    Vec2 m_pivot{0.5f, 0.5f};
    Vec2 m_anchoredPosition;
    Vec2 m_sizeDelta{100, 100};
    Vec2 m_synced;  // what the layout last wrote into Transform.localPosition
    float m_feedbackScale = 1;
};

}  // namespace engine
