#pragma once
// One object of a canvas tree as a walk down the tree sees it: its layout and
// what it inherits from above (group alpha and input switches, mask clip).
#include "platform/core/Transform.h"
#include "platform/ui/UiRect.h"

namespace engine {

class GameObject;

struct UiNode {
    GameObject* object = nullptr;
    UiRect rect;       // in the object's own space
    Affine2 toCanvas;  // from the object's space to canvas space
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool clipped = false;
    UiRect clip;  // canvas space, when clipped

    bool Contains(Vec2 canvasPoint) const;
    // The rectangle's bounding box in canvas space.
    UiRect CanvasBounds() const;
};

}  // namespace engine
