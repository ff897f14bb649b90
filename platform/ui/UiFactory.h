#pragma once
// Builds common UI pieces from code, with the layout a game screen usually
// wants. Under a live parent the pieces are live objects; under a template
// (a cell prefab built in code) they are template objects.
#include <functional>
#include <string>

#include "platform/core/Math.h"
#include "platform/text/TextAnchor.h"

namespace engine {

class Button;
class Canvas;
class ObjectWorld;
class EventSystem;
class GameObject;
class RecyclingList;
class RectTransform;
class ScrollRect;
class Slider;
class Text;
class Toggle;
class Transform;
class UiImage;

class UiFactory {
  public:
    static Canvas& CreateCanvas(ObjectWorld& engine, std::string name = "Canvas",
                                int sortingOrder = 0);
    static EventSystem& CreateEventSystem(ObjectWorld& engine);

    // A child with a RectTransform of this size, centred in the parent.
    static RectTransform& CreateElement(Transform& parent, std::string name,
                                        Vec2 size = {100, 100});
    static UiImage& CreateImage(Transform& parent, std::string name, std::string sprite = {},
                                Color color = Color::White(), Vec2 size = {100, 100});
    static Text& CreateText(Transform& parent, std::string name, std::string text,
                            float fontSize = 48, TextAnchor alignment = TextAnchor::MiddleCenter,
                            Vec2 size = {600, 100});
    // A sliced image with a label ("Label") filling it; the label takes no
    // raycasts of its own.
    static Button& CreateButton(Transform& parent, std::string name, std::string label,
                                std::function<void()> onClick = {}, std::string sprite = "button",
                                Vec2 size = {400, 140});
    // A track ("Background"), a fill ("Fill Area/Fill") and a handle
    // ("Handle Slide Area/Handle").
    static Slider& CreateSlider(Transform& parent, std::string name, float minValue = 0,
                                float maxValue = 1, float value = 0, Vec2 size = {600, 60});
    // A box ("Background") with a mark ("Background/Checkmark") shown while on.
    static Toggle& CreateToggle(Transform& parent, std::string name, bool isOn = false,
                                Vec2 size = {80, 80});
    // A masked viewport catching drags, with a "Content" child laid out for
    // the scroll direction (top-aligned for vertical).
    static ScrollRect& CreateScrollView(Transform& parent, std::string name, bool vertical = true,
                                        bool horizontal = false, Vec2 size = {800, 1200});
    // A vertical scroll view with a RecyclingList.
    static RecyclingList& CreateRecyclingList(Transform& parent, std::string name,
                                              Vec2 size = {800, 1200});

    static GameObject& CreateChild(Transform& parent, std::string name);
};

}  // namespace engine
