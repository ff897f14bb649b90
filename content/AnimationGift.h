#pragma once
// Makes an object look alive: it breathes (down to 0.9 of its size and back,
// timerScale seconds each way) or, with isRotate, turns clockwise at 60
// degrees per second.
#include "platform/core/Component.h"

namespace kelvadi {

class AnimationGift final : public engine::Component {
    KV_COMPONENT(AnimationGift)

  public:
    bool isRotate = false;
    float timerScale = 1;

    void Start() override;
    void Update() override;

    template <typename V>
    void Reflect(V& v) {
        v("isRotate", isRotate);
        v("timerScale", timerScale);
    }
};

}  // namespace kelvadi
