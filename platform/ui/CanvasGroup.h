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
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;

    template <typename V>
    void Reflect(V& v) {
        v("alpha", alpha);
        v("interactable", interactable);
        v("blocksRaycasts", blocksRaycasts);
    }

    // Over the enabled groups on the object and its ancestors, up to its
    // root canvas: the product of their alphas; whether all are interactable;
    // whether all block raycasts.
    static float GroupAlpha(const GameObject& object);
    static bool AllowsInteraction(const GameObject& object);
    static bool AllowsRaycasts(const GameObject& object);
};

}  // namespace engine
