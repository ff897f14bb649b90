#pragma once
// Finds the top-most UI element under a point of the screen: canvases from
// the highest sortingOrder down, and inside a canvas the last element in
// drawing order. An element is a target when it is active, has an enabled
// graphic with raycastTarget, contains the point (within every mask above
// it) and no CanvasGroup above it turns blocksRaycasts off.
#include <vector>

#include "platform/core/Math.h"

namespace engine {

class Canvas;
class ObjectWorld;
class GameObject;
class UiLayout;

struct UiRaycastHit {
    GameObject* object = nullptr;
    Canvas* canvas = nullptr;
    Vec2 canvasPosition;
    // False under a CanvasGroup that is not interactable: the element covers
    // what lies below but takes no input.
    bool interactable = false;

    explicit operator bool() const { return object != nullptr; }
};

class UiRaycaster {
  public:
    // Through the world's UiLayout when it has one (brought up to date
    // first), else by a walk of the canvases that lays them out on the way.
    static UiRaycastHit Raycast(const ObjectWorld& engine, Vec2 screenPosition);
    // Over what the layout's last pass saw.
    static UiRaycastHit Raycast(const UiLayout& layout, Vec2 screenPosition);
};

}  // namespace engine
