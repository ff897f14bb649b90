/*
 * Loads UI trees from JSON text and checks both outcomes: a tree that works once it is
 * instantiated, and an error that points at the mistake. The engine's component types are
 * registered first, because the loader is given that registry to resolve the type names in the
 * text. A good tree goes from text to template to a live copy in a test scene, and the checks are
 * made on the copy's components. A bad one ends at the loader's result.
 */
#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "helpers/LoadErrorText.h"
#include "platform/engine/EngineComponents.h"
#include "platform/resources/TemplateLoader.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

using namespace engine;
using namespace engine::testing;

namespace {

// An id is what other components use to refer to an object. The Button names the object it sits on
// as its targetGraphic, while the ScrollRect names "content" before the object with that id has
// appeared, so a reference can't depend on its target having been read already.
constexpr const char* kDialog = R"({
  "version": 1,
  "root": {
    "name": "Dialog",
    "components": [ { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] } ],
    "children": [
      { "id": "ok", "name": "OK",
        "components": [
          { "type": "RectTransform", "anchoredPosition": [0, -200], "sizeDelta": [400, 140] },
          { "type": "UiImage", "sprite": "button", "imageType": "Sliced", "color": "#80FF80" },
          { "type": "Button", "targetGraphic": "ok", "pressedScale": 0.9 } ],
        "children": [
          { "name": "Label", "components": [
            { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] },
            { "type": "Text", "text": "Tap <sprite=0>", "sprites": ["icon_hint"], "fontSize": 56,
              "alignment": "MiddleCenter", "raycastTarget": false } ] } ] },
      { "name": "Volume", "components": [
          { "type": "RectTransform", "sizeDelta": [600, 60] },
          { "type": "Slider", "minValue": 0, "maxValue": 10, "wholeNumbers": true, "value": 4,
            "direction": "BottomToTop" } ] },
      { "id": "list", "name": "List", "components": [
          { "type": "RectTransform", "sizeDelta": [800, 600] },
          { "type": "Mask" },
          { "type": "ScrollRect", "content": "content", "horizontal": false, "movementType": "Clamped" } ],
        "children": [ { "id": "content", "name": "Content", "components": [ { "type": "RectTransform" } ] } ] }
    ]
  }
})";

}  // namespace

TEST(UiDataFile, ControlsAreReadFromDataFilesAndWorkWhenInstantiated) {
    ComponentRegistry registry;
    RegisterEngineComponents(registry);
    auto dialog = TemplateLoader::Load(DataDocument::FromText(kDialog, "UI/Dialog.json"), registry);
    ASSERT_TRUE(dialog) << (dialog ? "" : dialog.errors()[0].ToString());

    UiTestScene scene;
    GameObject& live = scene.engine.Instantiate(**dialog, {&scene.root()});
    GameObject& ok = live.transform().Find("OK")->gameObject();
    auto* button = ok.GetComponent<Button>();
    auto* image = ok.GetComponent<UiImage>();
    ASSERT_TRUE(button && image);
    EXPECT_EQ(image->type, ImageType::Sliced);
    EXPECT_EQ(image->color, Color::FromBytes(0x80, 0xFF, 0x80));
    EXPECT_EQ(button->targetGraphic.Get(), image) << "the reference points into the copy";
    EXPECT_FLOAT_EQ(button->pressedScale, 0.9f);
    auto* label = ok.transform().Find("Label")->gameObject().GetComponent<Text>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->alignment, TextAnchor::MiddleCenter);
    EXPECT_EQ(label->sprites, std::vector<std::string>{"icon_hint"});
    // The inline sprite tag counts as one character: T, a, p, the space and the picture make 5.
    EXPECT_EQ(label->characterCount(), 5);
    EXPECT_FALSE(label->raycastTarget());

    auto* slider = live.transform().Find("Volume")->gameObject().GetComponent<Slider>();
    ASSERT_NE(slider, nullptr);
    // 4 is whole and lies within 0 to 10, so neither wholeNumbers nor the limits change it.
    EXPECT_FLOAT_EQ(slider->value(), 4);
    EXPECT_EQ(slider->direction, SliderDirection::BottomToTop);
    auto* scroll = live.transform().Find("List")->gameObject().GetComponent<ScrollRect>();
    ASSERT_NE(scroll, nullptr);
    EXPECT_EQ(scroll->content.Get(),
              live.transform().Find("List")->Find("Content")->GetComponent<RectTransform>());
    EXPECT_EQ(scroll->movementType, MovementType::Clamped);

    // The button works like one made in code.
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    // The label is stretched over the whole button, but its raycastTarget is false, so it does not
    // stand between a tap at the centre and the button's own image.
    scene.Tap(ok.GetComponent<RectTransform>()->GetWorldRect().center());
    EXPECT_EQ(clicks, 1);
}

TEST(UiDataFile, ABadValueNamesTheFileAndTheField) {
    ComponentRegistry registry;
    RegisterEngineComponents(registry);
    const char* text = R"({"version": 1, "root": {"components": [
        {"type": "RectTransform"}, {"type": "Text", "alignment": "Centre"}]}})";
    // The text is already in memory; the second argument is the name under which its errors are
    // reported.
    const auto loaded = TemplateLoader::Load(DataDocument::FromText(text, "UI/Bad.json"), registry);
    EXPECT_FALSE(loaded);
    const std::vector<std::string> errors = testing_helpers::Messages(loaded.errors());
    ASSERT_FALSE(errors.empty());
    // Only the first message is examined, so that one message has to name the file, the field and
    // the rejected value.
    EXPECT_NE(errors[0].find("UI/Bad.json"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("alignment"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("Centre"), std::string::npos) << errors[0];
}
