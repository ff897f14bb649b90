#pragma once
// Alpha and input switches for a UI subtree: alpha multiplies down the tree;
// a group that is not interactable, or does not block raycasts, takes no
// pointer input for anything under it.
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
};

}  // namespace engine
