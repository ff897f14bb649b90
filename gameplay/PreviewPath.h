#pragma once
// The path the trajectory preview shows, computed and not drawn: from the
// aim point along the launch direction, mirrored off the first collider on
// the mask's layers at each hit, for as long as the length allowance lasts
// and for at most four segments (three bounces). Thin rays, straight flight,
// mirror reflection about the contact normal: the rule the ball flies by.
//
// The dotted preview draws `segments`; the slingshot's line takes
// `linePoints`. Both follow the rules of the preview exactly, quirks
// included: after the third bounce the line's corner sits a little off the
// wall (kOffset along its normal), the next rays start kOffset off the
// surface, and an allowance equal to the distance to a hit draws no bounce.
#include <array>

#include "platform/core/Math.h"
#include "platform/physics/LayerMask.h"

namespace engine {
class Collider2D;
class PhysicsWorld;
}  // namespace engine

namespace kelvadi {

struct PreviewPath {
    static constexpr int kMaxSegments = 4;
    // How far off a surface the next ray starts.
    static constexpr float kOffset = 0.075f;

    struct Segment {
        engine::Vec2 from, to;
    };
    struct Bounce {
        engine::Vec2 point;                            // where the ray met the surface
        engine::Vec2 normal;                           // the surface's normal there, facing the ray
        const engine::Collider2D* collider = nullptr;  // what it met
    };

    std::array<Segment, kMaxSegments> segments{};
    int segmentCount = 0;
    // The corners the path turns at, in order (at most three).
    std::array<Bounce, kMaxSegments - 1> bounces{};
    int bounceCount = 0;
    std::array<engine::Vec2, kMaxSegments> linePoints{};
    int linePointCount = 0;
    // Nothing met within the allowance: one straight segment from the aim point.
    bool straight = false;

    // `direction` need not be unit length (it is normalised); `allowance` is
    // the ball's lenghtLine, in world units.
    static PreviewPath Trace(engine::PhysicsWorld& world, engine::Vec2 origin,
                             engine::Vec2 direction, float allowance, engine::LayerMask mask);
};

}  // namespace kelvadi
