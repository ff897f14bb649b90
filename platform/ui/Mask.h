#pragma once
// Clips everything below its object to the object's rectangle (its bounding
// box on screen), for drawing and for the pointer alike: a scroll view's
// viewport. Masks nest by intersection.
#include "platform/core/Component.h"

namespace engine {

class Mask final : public Component {
    KV_COMPONENT(Mask)

  public:
    // Whether the graphic on the mask's own object is drawn.
    bool showMaskGraphic = true;

    template <typename V>
    void Reflect(V& v) {
        v("showMaskGraphic", showMaskGraphic);
    }
};

}  // namespace engine
