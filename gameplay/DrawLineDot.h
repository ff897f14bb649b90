#pragma once
// Styles a line renderer as a dotted guide: local points, one colour and
// one width.
#include "platform/core/Component.h"
#include "platform/render/LineRenderer.h"

namespace kelvadi {

class DrawLineDot final : public engine::Component {
    KV_COMPONENT(DrawLineDot)

  public:
    engine::Ref<engine::LineRenderer> pathLineRenderer;
    engine::Color colorStart = engine::Color::White();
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
