#pragma once
// What a player sees of the UI, element by element, for tools and scripted
// tests: every visible text, image and control of the drawn canvases, in
// drawing order (later ones on top), with its rectangle on the canvas.
//
// Coordinates here are canvas units measured from the top-left corner of
// the canvas, y down (the way a person reads a screenshot), not the canvas's
// own bottom-left, y-up space.
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/ui/UiRect.h"

namespace engine {

class Canvas;
class GameObject;
class ObjectWorld;

struct UiElement {
    GameObject* object = nullptr;
    Canvas* canvas = nullptr;
    // "button", "toggle", "slider", "scroll", "text" or "image": the control
    // when the object holds one, else its graphic.
    std::string type;
    // A text's own text; a control's the first text inside it (its label).
    std::string text;
    // From the canvas's top-left corner, y down; what lies inside every mask
    // above the element.
    UiRect rect;
    // A control that takes input now (its own switch and every group above
    // it); texts and images never are.
    bool interactable = false;
};

class UiElementList {
  public:
    // Elements of active, enabled objects under an alpha above zero and not
    // wholly clipped away; objects with no graphic and no control (layout
    // containers) are left out.
    static std::vector<UiElement> VisibleElements(const ObjectWorld& world);

    // Top-left canvas units to the screen pixels the pointer speaks, through
    // the front-most canvas (the reference resolution's scale when no canvas
    // is drawn).
    static Vec2 CanvasPointToScreen(const ObjectWorld& world, Vec2 topLeftCanvas);
};

}  // namespace engine
