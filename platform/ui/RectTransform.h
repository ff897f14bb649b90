#pragma once
// Layout of a UI element inside its parent's rectangle, in canvas units
// (1080 x 1920 reference units, y up). The element's rectangle spans from
// anchorMin to anchorMax of the parent's rectangle, grown by sizeDelta, and
// its pivot sits anchoredPosition away from the anchors' reference point.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace engine {

class RectTransform final : public Component {
    KV_COMPONENT(RectTransform)

public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition;
    Vec2 sizeDelta{100, 100};

    template <typename V>
    void Reflect(V& v) {
        v("anchorMin", anchorMin);
        v("anchorMax", anchorMax);
        v("pivot", pivot);
        v("anchoredPosition", anchoredPosition);
        v("sizeDelta", sizeDelta);
    }
};

}  // namespace engine
