/*
 * Assembles UI objects from components and returns a reference to the main component of each
 * piece. Elements below a parent start in CreateChild, which picks a live or a template object;
 * CreateElement adds the RectTransform, and the other builders add graphics and controls on top
 * and wire them to each other. Larger pieces reuse smaller ones, so a change to CreateElement or
 * CreateImage reaches buttons, sliders, toggles and scroll views alike. Nothing is stored here.
 */
#include "platform/ui/UiFactory.h"

#include "platform/core/ObjectWorld.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RecyclingList.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiImage.h"

namespace engine {

GameObject& UiFactory::CreateChild(Transform& parent, std::string name) {
    GameObject& p = parent.gameObject();
    // The parent's world decides: with one, the child is created live in it; with none, the child
    // becomes a template object. The builders that take a parent all get here, so none of them has
    // to tell the two cases apart.
    if (ObjectWorld* e = p.world()) return e->CreateGameObject(std::move(name), &parent);
    return p.CreateTemplateChild(std::move(name));
}

Canvas& UiFactory::CreateCanvas(ObjectWorld& engine, std::string name, int sortingOrder) {
    GameObject& o = engine.CreateGameObject(std::move(name));
    o.AddComponent<RectTransform>();
    Canvas& canvas = o.AddComponent<Canvas>();
    canvas.SetSortingOrder(sortingOrder);
    return canvas;
}

EventSystem& UiFactory::CreateEventSystem(ObjectWorld& engine) {
    return engine.CreateGameObject("EventSystem").AddComponent<EventSystem>();
}

RectTransform& UiFactory::CreateElement(Transform& parent, std::string name, Vec2 size) {
    RectTransform& rt = CreateChild(parent, std::move(name)).AddComponent<RectTransform>();
    rt.SetSizeDelta(size);
    return rt;
}

UiImage& UiFactory::CreateImage(Transform& parent, std::string name, std::string sprite,
                                Color color, Vec2 size) {
    RectTransform& rt = CreateElement(parent, std::move(name), size);
    UiImage& image = rt.gameObject().AddComponent<UiImage>();
    image.sprite = std::move(sprite);
    image.color = color;
    return image;
}

Text& UiFactory::CreateText(Transform& parent, std::string name, std::string text, float fontSize,
                            TextAnchor alignment, Vec2 size) {
    RectTransform& rt = CreateElement(parent, std::move(name), size);
    Text& t = rt.gameObject().AddComponent<Text>();
    t.text = std::move(text);
    t.fontSize = fontSize;
    t.alignment = alignment;
    return t;
}

Button& UiFactory::CreateButton(Transform& parent, std::string name, std::string label,
                                std::function<void()> onClick, std::string sprite, Vec2 size) {
    UiImage& image = CreateImage(parent, std::move(name), std::move(sprite), Color::White(), size);
    image.type = ImageType::Sliced;
    GameObject& o = image.gameObject();
    Button& button = o.AddComponent<Button>();
    button.targetGraphic = &image;
    // An empty callback is not added, so a button built without one starts with no listeners.
    if (onClick) button.onClick.AddListener(std::move(onClick));
    // The font size follows the button's height: 140 gives 56.
    Text& text = CreateText(o.transform(), "Label", std::move(label), size.y * 0.4f,
                            TextAnchor::MiddleCenter);
    // Replaces the default 600 by 100 size from CreateText, so the label follows the button's
    // rectangle.
    text.GetComponent<RectTransform>()->Stretch(10);
    text.SetRaycastTarget(false);
    text.autoSize = true;
    text.wrap = false;
    return button;
}

Slider& UiFactory::CreateSlider(Transform& parent, std::string name, float minValue, float maxValue,
                                float value, Vec2 size) {
    RectTransform& root = CreateElement(parent, std::move(name), size);
    GameObject& o = root.gameObject();
    Slider& slider = o.AddComponent<Slider>();
    UiImage& background =
        CreateImage(o.transform(), "Background", "panel", Color::FromBytes(60, 60, 70));
    background.type = ImageType::Sliced;
    background.GetComponent<RectTransform>()->Stretch();

    // The fill gets a parent of its own, so its anchors are relative to this area and not to the
    // slider's root.
    RectTransform& fillArea = CreateElement(o.transform(), "Fill Area");
    fillArea.Stretch();
    UiImage& fill =
        CreateImage(fillArea.transform(), "Fill", "panel", Color::FromBytes(120, 200, 90));
    fill.type = ImageType::Sliced;
    fill.SetRaycastTarget(false);
    fill.GetComponent<RectTransform>()->Stretch();

    RectTransform& handleArea = CreateElement(o.transform(), "Handle Slide Area");
    handleArea.Stretch();
    UiImage& handle =
        CreateImage(handleArea.transform(), "Handle", "button", Color::White(), {size.y * 1.2f, 0});
    RectTransform& handleRt = *handle.GetComponent<RectTransform>();
    // The anchors meet at the left edge and span the area's full height, so the size delta is the
    // whole width but only an addition to the height. For a slider 60 high, the next line gives a
    // handle 72 wide and 60 + 18 = 78 high, replacing the height delta of 0 passed at creation.
    handleRt.SetAnchors({0, 0}, {0, 1});
    handleRt.SetSizeDelta({size.y * 1.2f, size.y * 0.3f});

    slider.fillRect = fill.GetComponent<RectTransform>();
    slider.handleRect = &handleRt;
    slider.minValue = minValue;
    slider.maxValue = maxValue;
    // The value goes in last, once both rects and the range it belongs to are set, and by the
    // setter that does not notify.
    slider.SetValueWithoutNotify(value);
    return slider;
}

Toggle& UiFactory::CreateToggle(Transform& parent, std::string name, bool isOn, Vec2 size) {
    RectTransform& root = CreateElement(parent, std::move(name), size);
    GameObject& o = root.gameObject();
    Toggle& toggle = o.AddComponent<Toggle>();
    UiImage& box = CreateImage(o.transform(), "Background", "panel");
    box.type = ImageType::Sliced;
    box.GetComponent<RectTransform>()->Stretch();
    UiImage& check = CreateImage(box.transform(), "Checkmark", "dot", Color::White());
    // The margin grows with the toggle's width: 12 units at the default 80.
    check.GetComponent<RectTransform>()->Stretch(size.x * 0.15f);
    check.SetRaycastTarget(false);
    toggle.graphic = &check;
    // Set after the graphic is assigned, so the toggle already knows its mark when it receives its
    // first state.
    toggle.SetIsOnWithoutNotify(isOn);
    return toggle;
}

ScrollRect& UiFactory::CreateScrollView(Transform& parent, std::string name, bool vertical,
                                        bool horizontal, Vec2 size) {
    // A clear image catches drags that start between the items.
    UiImage& catcher = CreateImage(parent, std::move(name), {}, Color::Clear(), size);
    GameObject& o = catcher.gameObject();
    // Image, mask and scroll control share this one object, and the content is its child, so what
    // moves lies below the mask.
    o.AddComponent<Mask>();
    ScrollRect& scroll = o.AddComponent<ScrollRect>();
    RectTransform& content = CreateElement(o.transform(), "Content", {0, 0});
    // Only a purely horizontal view takes the other branch; one that scrolls both ways, or
    // neither, gets the top-aligned layout.
    if (vertical || !horizontal) {
        content.SetAnchors({0, 1}, {1, 1});
        // With the pivot on the top edge, content that gets taller grows downwards and its first
        // row stays in place. The horizontal case does the same from the left edge.
        content.SetPivot({0.5f, 1});
    } else {
        content.SetAnchors({0, 0}, {0, 1});
        content.SetPivot({0, 0.5f});
    }
    // Zero means the viewport's own size along the stretched axis, but no length at all along the
    // other until something sizes the content.
    content.SetSizeDelta({0, 0});
    scroll.content = &content;
    scroll.vertical = vertical;
    scroll.horizontal = horizontal;
    return scroll;
}

RecyclingList& UiFactory::CreateRecyclingList(Transform& parent, std::string name, Vec2 size) {
    ScrollRect& scroll = CreateScrollView(parent, std::move(name), true, false, size);
    // The list sits on the same object as the ScrollRect, so either can be reached from the other
    // through GetComponent.
    return scroll.gameObject().AddComponent<RecyclingList>();
}

}  // namespace engine
