#pragma once
// An orthographic camera: orthographicSize is half the visible height in
// world units; the width follows the screen's aspect.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace engine {
class ObjectWorld;
}

namespace engine {

class Camera final : public Component {
    KV_COMPONENT(Camera)

  public:
    float orthographicSize = 5;
    Color backgroundColor = Color::FromBytes(30, 34, 48);

    // Screen pixels (origin top-left, y down) to a world point at z = 0.
    Vec3 ScreenToWorldPoint(Vec2 screen) const;
    Vec2 WorldToScreenPoint(Vec3 world) const;
    // Half the visible width in world units.
    float HalfWidth() const;

    // The first active camera tagged "MainCamera", or any active camera.
    static Camera* Main(const ObjectWorld& world);

    // The world's cached main camera is looked for again.
    void OnEnable() override;
    void OnDisable() override;

    template <typename V>
    void Reflect(V& v) {
        v("orthographicSize", orthographicSize);
        v("backgroundColor", backgroundColor);
    }
};

}  // namespace engine
