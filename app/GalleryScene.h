#pragma once
// A scene that shows every widget of the UI toolkit and every picture of the
// atlas, for looking at and for the drawing tests (kelvadi --gallery).
#include "platform/core/Math.h"

namespace engine {
class Engine;
}

namespace kelvadi {

struct GalleryLayout {
    // A flat-coloured button whose colour the drawing test looks for: its
    // centre in canvas units (1080 x 1920, origin bottom-left, y up).
    static constexpr engine::Vec2 kSwatchCentre{270, 1560};
    static constexpr engine::Vec2 kSwatchSize{360, 140};
    static constexpr engine::Color kSwatchColour{0.15f, 0.55f, 0.95f, 1};
    // A block of black text on a white panel: ink must show inside it.
    static constexpr engine::Vec2 kTextCentre{540, 1760};
    static constexpr engine::Vec2 kTextSize{1000, 120};
};

void BuildGalleryScene(engine::Engine& engine);

}  // namespace kelvadi
