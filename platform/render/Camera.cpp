/*
 * Picks the camera a world is seen through and converts between screen pixels and world units for
 * it. Both conversions are centred on the camera's transform and scale x by HalfWidth() and y by
 * orthographicSize, so on the z = 0 plane one undoes the other. The screen size comes from the
 * world, and SceneRenderer sets it to the viewport's size.
 */
#include "platform/render/Camera.h"

#include "platform/core/ObjectWorld.h"
#include "platform/core/Transform.h"

namespace engine {

Camera* Camera::Main(const ObjectWorld& world) {
    // Asked every frame by the game and the renderer: the answer only
    // changes with the world's structure. Each thread runs its own worlds.
    thread_local struct {
        uint64_t world = 0, version = 0;
        Camera* camera = nullptr;
    } cache;
    // A remembered null counts as an answer too, so a world without a camera is not searched again
    // until its structure changes.
    if (cache.world == world.serial() && cache.version == world.structureVersion())
        return cache.camera;
    Camera* any = nullptr;
    Camera* tagged = nullptr;
    world.ForEachObject([&](GameObject& o) {
        Camera* c = o.GetComponent<Camera>();
        if (!c) return;
        // Whatever reorders, retags or hides a camera is a change to watch.
        for (const GameObject* up = &o; up; up = up->parent())
            ObjectWorld::WatchStructure(*up, false);
        // Hidden cameras are passed over only after being watched, because showing one later must
        // make the cached answer stale.
        if (tagged || !o.activeInHierarchy() || !c->enabled()) return;
        if (o.CompareTag("MainCamera")) tagged = c;
        if (!any) any = c;
    });
    cache = {world.serial(), world.structureVersion(), tagged ? tagged : any};
    return cache.camera;
}

void Camera::OnEnable() {
    world().NoteStructureChange();
}

void Camera::OnDisable() {
    world().NoteStructureChange();
}

float Camera::HalfWidth() const {
    const ObjectWorld& e = world();
    // A size of 5 on a 900 x 1600 screen gives 5 * 900 / 1600 = 2.8125.
    return orthographicSize * static_cast<float>(e.screenWidth()) /
           static_cast<float>(e.screenHeight());
}

Vec3 Camera::ScreenToWorldPoint(Vec2 screen) const {
    const ObjectWorld& e = world();
    const float w = static_cast<float>(e.screenWidth()), h = static_cast<float>(e.screenHeight());
    const float nx = screen.x / w * 2 - 1;
    // Screen y runs down and world y up, hence the flip: y = 0 gives 1, the top edge, and y = h
    // gives -1.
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
