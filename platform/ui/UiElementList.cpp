/*
 * Describes the visible UI as a flat list and maps points given in the list's coordinates back to
 * the screen. VisibleElements walks each root canvas, sorts nodes into controls, texts and images,
 * cuts their bounds to the masks and flips y to a top-left origin. CanvasPointToScreen flips y
 * back before it asks the last collected canvas for the pixel position.
 */
#include "platform/ui/UiElementList.h"

#include "platform/core/ObjectWorld.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiTree.h"

namespace engine {
namespace {

// A disabled component counts as missing, so the callers need a single null check for both cases.
template <typename T>
T* EnabledComponent(const GameObject& o) {
    T* c = o.GetComponent<T>();
    return c && c->enabled() ? c : nullptr;
}

// The first text at or below the object, in drawing order.
const Text* FirstText(const GameObject& o) {
    // The search goes depth first and stops at the first enabled Text even if its string is empty.
    // An inactive or dying child is skipped with everything below it.
    if (const Text* t = EnabledComponent<Text>(o)) return t;
    for (const auto& child : o.children()) {
        if (!child->activeSelf() || child->IsDestroyPending()) continue;
        if (const Text* t = FirstText(*child)) return t;
    }
    return nullptr;
}

// The control's kind and its own input switch; empty for a plain graphic.
std::string ControlOf(const GameObject& o, bool& interactable) {
    // The order of the checks decides for an object with several controls: a Button that also has
    // a ScrollRect is listed as "button". For a plain graphic, interactable is left as the caller
    // set it.
    if (const Button* b = EnabledComponent<Button>(o)) {
        interactable = b->interactable;
        return "button";
    }
    if (const Toggle* t = EnabledComponent<Toggle>(o)) {
        interactable = t->interactable;
        return "toggle";
    }
    if (const Slider* s = EnabledComponent<Slider>(o)) {
        interactable = s->interactable;
        return "slider";
    }
    if (EnabledComponent<ScrollRect>(o)) {
        // No switch is read from a ScrollRect here, so only the node's groups can make it
        // non-interactable.
        interactable = true;
        return "scroll";
    }
    return {};
}

}  // namespace

std::vector<UiElement> UiElementList::VisibleElements(const ObjectWorld& world) {
    std::vector<UiElement> out;
    std::vector<Canvas*> canvases;
    Canvas::CollectRootCanvases(world, canvases);
    for (Canvas* canvas : canvases) {
        const float height = canvas->size().y;
        UiTree::Walk(*canvas, [&](const UiNode& node) {
            if (node.alpha <= 0) return;
            const GameObject& o = *node.object;
            // Stays false unless ControlOf finds a control, which is what keeps texts and images
            // non-interactable below.
            bool ownSwitch = false;
            std::string type = ControlOf(o, ownSwitch);
            const Text* text = EnabledComponent<Text>(o);
            if (type.empty()) {
                // An empty text draws nothing: there is nothing to see.
                if (text && !text->text.empty())
                    type = "text";
                else if (text)
                    return;
                else if (EnabledComponent<UiImage>(o))
                    type = "image";
                else
                    return;
            } else {
                // A control reports its label instead, and the search starts at the control's own
                // object.
                text = FirstText(o);
            }
            UiRect bounds = node.CanvasBounds();
            if (node.clipped) bounds = bounds.Intersect(node.clip);
            if (bounds.width <= 0 || bounds.height <= 0) return;
            UiElement e;
            e.object = node.object;
            e.canvas = canvas;
            e.type = std::move(type);
            if (text) e.text = text->text;
            // The top edge is the distance from the canvas's top down to yMax: on a canvas 1920
            // high, bounds with y 100 and height 140 have yMax 240 and so start at 1680.
            e.rect = {bounds.x, height - bounds.yMax(), bounds.width, bounds.height};
            e.interactable = ownSwitch && node.interactable && node.blocksRaycasts;
            out.push_back(std::move(e));
        });
    }
    return out;
}

Vec2 UiElementList::CanvasPointToScreen(const ObjectWorld& world, Vec2 p) {
    std::vector<Canvas*> canvases;
    Canvas::CollectRootCanvases(world, canvases);
    if (!canvases.empty()) {
        const Canvas& front = *canvases.back();
        return front.CanvasToScreen({p.x, front.size().y - p.y});
    }
    // Without a canvas the point is only scaled, not flipped, as it is already measured from the
    // top.
    const float k = Canvas::ScaleFor({1080, 1920}, static_cast<float>(world.screenWidth()),
                                     static_cast<float>(world.screenHeight()));
    return {p.x * k, p.y * k};
}

}  // namespace engine
