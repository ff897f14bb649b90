#pragma once
// Styles a line renderer as a dotted guide: local points, one colour and
// one width.
#include "platform/core/Component.h"
#include "platform/render/LineRenderer.h"

namespace kelvadi {

using namespace engine;

class DrawLineDot final : public Component {
    KV_COMPONENT(DrawLineDot)

  public:
    Ref<LineRenderer> pathLineRenderer;
    Color colorStart = Color::White();
    float widthStart = 0.1f;

    void Start() override;

    template <typename V>
    void Reflect(V& v) {
        v("pathLineRenderer", pathLineRenderer);
        v("colorStart", colorStart);
        v("widthStart", widthStart);
    }
};

}  // namespace kelvadi
