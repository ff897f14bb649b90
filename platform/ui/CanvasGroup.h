#pragma once
// Alpha and input switches for a UI subtree: alpha multiplies down the tree;
// a group that is not interactable, or does not block raycasts, takes no
// pointer input for anything under it. The difference between the two: a
// non-interactable group still catches the pointer (it covers what lies
// below, and IsPointerOverGameObject is true over it) but none of its
// controls responds; a group that does not block raycasts lets the pointer
// through to whatever lies below, the playfield included. A disabled
// CanvasGroup component has no effect.
#include "platform/core/Component.h"

namespace engine {

class CanvasGroup final : public Component {
    KV_COMPONENT(CanvasGroup)

  public:
    float alpha = 1;  // read when drawing, so a plain field
    // The switches are hit-test inputs the layout keeps (see UiLayout): they
    // are written through setters that tell it.
    bool interactable() const { return m_interactable; }
    bool blocksRaycasts() const { return m_blocksRaycasts; }
    void SetInteractable(bool value);
    void SetBlocksRaycasts(bool value);

    template <typename V>
    void Reflect(V& v) {
        v("alpha", alpha);
        v("interactable", m_interactable);
        v("blocksRaycasts", m_blocksRaycasts);
    }

    // Over the enabled groups on the object and its ancestors, up to its
    // root canvas: the product of their alphas; whether all are interactable;
    // whether all block raycasts.
    static float GroupAlpha(const GameObject& object);
    static bool AllowsInteraction(const GameObject& object);
    static bool AllowsRaycasts(const GameObject& object);

  private:
    bool m_interactable = true;
    bool m_blocksRaycasts = true;
};

}  // namespace engine
