#pragma once
// Something a canvas draws: an image or a text. A graphic with
// raycastTarget set catches the pointer over its rectangle.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/RuntimeState.h"
#include "platform/core/Transform.h"

namespace engine {

class UiDrawContext;
struct UiNode;

class Graphic : public Component {
  public:
    Color color = Color::White();
    // A hit-test input the layout keeps (see UiLayout), so written through
    // the setter, which tells it.
    bool raycastTarget() const { return m_raycastTarget; }
    void SetRaycastTarget(bool value) {
        if (value != m_raycastTarget) transform().NoteLayoutChange();
        m_raycastTarget = value;
    }

    // A colour multiplier controls set as feedback (a pressed button
    // darkens its image); not saved, not copied.
    Color tint() const { return m_feedback.tint; }
    void SetTint(Color tint) { m_feedback.tint = tint; }

    // Draws the graphic for a walk down its canvas tree.
    virtual void Draw(UiDrawContext& context, const UiNode& node) = 0;

  protected:
    Graphic() = default;
    Graphic(const Graphic& o) = default;

    template <typename V>
    void ReflectGraphic(V& v) {
        v("color", color);
        v("raycastTarget", m_raycastTarget);
    }
    // color x tint x the alpha inherited from groups.
    Color VertexColor(const UiNode& node) const;

  private:
    bool m_raycastTarget = true;
    struct Feedback {
        Color tint = Color::White();
    };
    RuntimeState<Feedback> m_feedback;
};

}  // namespace engine
