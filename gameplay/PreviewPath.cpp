#include "gameplay/PreviewPath.h"

#include "platform/physics/PhysicsWorld.h"

namespace kelvadi {
namespace {

using engine::Vec2;

Vec2 MirrorOff(Vec2 v, Vec2 n) {
    return v - n * (2.0f * Vec2::Dot(v, n));
}

}  // namespace

PreviewPath PreviewPath::Trace(engine::PhysicsWorld& world, Vec2 origin, Vec2 direction,
                               float allowance, engine::LayerMask mask) {
    PreviewPath path;
    auto ray = [&](Vec2 from, Vec2 dir) {
        return world.Raycast(from, dir, engine::PhysicsWorld::kMaxRayDistance, mask);
    };
    auto segment = [&](Vec2 from, Vec2 to) { path.segments[path.segmentCount++] = {from, to}; };
    auto bounce = [&](const engine::RaycastHit2D& hit) {
        path.bounces[path.bounceCount++] = {hit.point, hit.normal, hit.collider};
    };

    const Vec2 u = direction.Normalized();
    const engine::RaycastHit2D hit1 = ray(origin, u);
    const float d1 = hit1 ? Vec2::Distance(hit1.point, origin) : 0;
    if (!hit1 || !(allowance > d1)) {
        path.straight = true;
        const Vec2 end = origin + u * allowance;
        segment(origin, end);
        path.linePoints = {origin, end};
        path.linePointCount = 2;
        return path;
    }

    // Each later ray starts kOffset off the surface it leaves, but lengths
    // are measured between the hit points themselves.
    Vec2 from = hit1.point, normal = hit1.normal, dir = MirrorOff(u, hit1.normal);
    float remaining = allowance - d1;
    segment(origin, from);
    bounce(hit1);
    path.linePoints[0] = origin;
    path.linePoints[1] = from;
    path.linePointCount = 2;
    while (path.segmentCount < kMaxSegments) {
        const engine::RaycastHit2D hit = ray(from + normal * kOffset, dir);
        const float d = hit ? Vec2::Distance(hit.point, from) : 0;
        const Vec2 lineStart = path.linePoints[static_cast<size_t>(path.linePointCount - 1)];
        if (!hit || !(remaining > d)) {
            // The tail: the rest of the allowance along the mirrored ray,
            // measured from the hit point, drawn from the line's last point.
            const Vec2 end = from + dir.Normalized() * remaining;
            segment(lineStart, end);
            if (path.linePointCount < kMaxSegments) ++path.linePointCount;
            path.linePoints[static_cast<size_t>(path.linePointCount - 1)] = end;
            return path;
        }
        remaining -= d;
        if (path.segmentCount == kMaxSegments - 1) {
            // The fourth segment ends the path, however much length is left.
            segment(from, hit.point);
            path.linePoints[3] = hit.point + hit.normal * kOffset;
            return path;
        }
        segment(from, hit.point);
        bounce(hit);
        // The third corner of the line sits kOffset off its wall.
        path.linePoints[static_cast<size_t>(path.linePointCount++)] =
            path.segmentCount == 3 ? hit.point + hit.normal * kOffset : hit.point;
        from = hit.point;
        normal = hit.normal;
        dir = MirrorOff(dir, hit.normal);
    }
    return path;
}

}  // namespace kelvadi
