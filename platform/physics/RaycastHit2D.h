#pragma once
// The result of a ray cast: the closest collider the ray met, or nothing.
#include "platform/core/Math.h"

namespace engine {

class Collider2D;

struct RaycastHit2D {
    Collider2D* collider = nullptr;  // null when nothing was hit
    Vec2 point;                      // where the ray met the surface
    Vec2 normal;                     // the surface normal there, facing the ray
    float distance = 0;              // from the ray's origin to point
    float fraction = 0;              // distance as a fraction of the cast's length

    explicit operator bool() const { return collider != nullptr; }
};

}  // namespace engine
