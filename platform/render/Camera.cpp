#include "platform/render/Camera.h"

#include "platform/core/ObjectWorld.h"
#include "platform/core/Transform.h"

namespace engine {

Camera* Camera::Main(const ObjectWorld& world) {
    Camera* any = nullptr;
    Camera* tagged = nullptr;
    world.ForEachObject([&](GameObject& o) {
        if (tagged || !o.activeInHierarchy()) return;
        if (Camera* c = o.GetComponent<Camera>(); c && c->enabled()) {
            if (o.CompareTag("MainCamera")) tagged = c;
            if (!any) any = c;
        }
    });
    return tagged ? tagged : any;
}

float Camera::HalfWidth() const {
    const ObjectWorld& e = world();
    return orthographicSize * static_cast<float>(e.screenWidth()) /
           static_cast<float>(e.screenHeight());
}

Vec3 Camera::ScreenToWorldPoint(Vec2 screen) const {
    const ObjectWorld& e = world();
    const float w = static_cast<float>(e.screenWidth()), h = static_cast<float>(e.screenHeight());
    const float nx = screen.x / w * 2 - 1;
    const float ny = 1 - screen.y / h * 2;
    const Vec3 c = transform().position();
    return {c.x + nx * HalfWidth(), c.y + ny * orthographicSize, 0};
}

Vec2 Camera::WorldToScreenPoint(Vec3 world) const {
    const ObjectWorld& e = Component::world();
    const float w = static_cast<float>(e.screenWidth()), h = static_cast<float>(e.screenHeight());
    const Vec3 c = transform().position();
    const float nx = (world.x - c.x) / HalfWidth();
    const float ny = (world.y - c.y) / orthographicSize;
    return {(nx + 1) * 0.5f * w, (1 - ny) * 0.5f * h};
}

}  // namespace engine
