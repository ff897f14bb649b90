/*
 * Presses, drags and taps a slider at known points of its track and checks its value, its change
 * events and where the fill and the handle go. The scene records each reported value, so a test
 * can also tell that nothing was reported. Points are given as fractions of the track, so the
 * expected value can be read off them.
 */
#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "platform/ui/Slider.h"

using namespace engine;
using namespace engine::testing;

namespace {

// A 600-unit track from x = 240 to 840 at y = 500..560.
struct SliderScene : UiTestScene {
    Slider* slider;
    std::vector<float> changes;
    SliderScene(float minValue = 0, float maxValue = 1) {
        slider = &UiFactory::CreateSlider(root(), "volume", minValue, maxValue, minValue);
        PlaceAt(*slider->GetComponent<RectTransform>(), {240, 500}, {600, 60});
        slider->onValueChanged.AddListener([this](float v) { changes.push_back(v); });
    }
    // 0.25 gives x = 240 + 150 = 390; a t above 1 lies past the right end.
    Vec2 At(float t) const { return {240 + 600 * t, 530}; }
};

}  // namespace

TEST(Slider, PressAndDragSetTheValueAlongTheTrack) {
    SliderScene scene;
    scene.Press(scene.At(0.25f));
    EXPECT_NEAR(scene.slider->value(), 0.25f, 1e-3f);
    scene.Move(scene.At(0.5f));
    scene.Move(scene.At(0.75f));
    EXPECT_NEAR(scene.slider->value(), 0.75f, 1e-3f);
    scene.Move(scene.At(1.5f));  // past the end
    EXPECT_FLOAT_EQ(scene.slider->value(), 1);
    scene.Release(scene.At(1.5f));
    // The press and the three moves each changed the value; the release at the same point added
    // nothing.
    EXPECT_EQ(scene.changes.size(), 4u);

    // The fill and the handle follow.
    EXPECT_FLOAT_EQ(scene.slider->fillRect->anchorMax().x, 1);
    scene.slider->SetValue(0.4f);
    EXPECT_FLOAT_EQ(scene.slider->fillRect->anchorMax().x, 0.4f);
    EXPECT_FLOAT_EQ(scene.slider->handleRect->anchorMin().x, 0.4f);
    EXPECT_NEAR(scene.slider->handleRect->GetWorldRect().center().x, scene.At(0.4f).x, 1e-2f);
}

TEST(Slider, GrabbingTheHandleDoesNotMakeItJump) {
    SliderScene scene;
    scene.slider->SetValue(0.5f);
    // By the track alone, x = 560 would mean 320 / 600 = 0.533; the 20-unit offset of the grab is
    // kept through the drag instead.
    scene.Press({scene.At(0.5f).x + 20, 530});  // on the handle, right of its centre
    EXPECT_NEAR(scene.slider->value(), 0.5f, 1e-3f);
    scene.Move({scene.At(0.6f).x + 20, 530});
    EXPECT_NEAR(scene.slider->value(), 0.6f, 1e-3f);
}

TEST(Slider, WholeNumbersRangeAndDirection) {
    SliderScene scene(0, 10);
    scene.slider->wholeNumbers = true;
    // 0.74 * 10 = 7.4, rounded to 7.
    scene.Tap(scene.At(0.74f));
    EXPECT_FLOAT_EQ(scene.slider->value(), 7);
    scene.slider->SetValue(42);
    EXPECT_FLOAT_EQ(scene.slider->value(), 10);
    scene.slider->direction = SliderDirection::RightToLeft;
    // Counted from the right, this is (1 - 0.2) * 10 = 8, and the fill spans from 0.2 to the right
    // end.
    scene.Tap(scene.At(0.2f));
    EXPECT_FLOAT_EQ(scene.slider->value(), 8);
    EXPECT_FLOAT_EQ(scene.slider->fillRect->anchorMin().x, 0.2f);

    const size_t before = scene.changes.size();
    scene.slider->interactable = false;
    scene.Tap(scene.At(0.9f));
    EXPECT_FLOAT_EQ(scene.slider->value(), 8);
    EXPECT_EQ(scene.changes.size(), before);
}
