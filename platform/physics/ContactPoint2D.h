#pragma once
// One point of a solid contact, in world space.
#include "platform/core/Math.h"

namespace engine {

struct ContactPoint2D {
    Vec2 point;
    // Unit normal of the contact, pointing from the other body toward the
    // body that receives the callback.
    Vec2 normal;
    // Negative when the shapes overlap.
    float separation = 0;
};

}  // namespace engine
