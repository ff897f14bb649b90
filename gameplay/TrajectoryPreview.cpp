// The aiming preview of the slingshot: the path (PreviewPath) drawn as dots
// and written into the slingshot's line; or, in the developer view, the
// whole reflected path as the solid line.
#include "frontend/RootManager.h"
#include "gameplay/PreviewPath.h"
#include "gameplay/ProjectileDragging.h"
#include "gameplay/Stippler.h"
#include "platform/core/Transform.h"
#include "platform/engine/Engine.h"
#include "platform/physics/PhysicsWorld.h"

namespace kelvadi {

using namespace engine;
namespace {

// n must have unit length. The part of v along n is turned round: v = (1, -1) with n = (0, 1) has
// a dot product of -1 and comes out as (1, 1), with its length kept.
Vec2 MirrorOff(Vec2 v, Vec2 n) {
    return v - n * (2.0f * Vec2::Dot(v, n));
}

}  // namespace

void ProjectileDragging::DrawProjectileLine() {
    if (!clickedOn) return;
    // Clearing comes before the choice of view: the developer view draws no dots, so the old ones
    // stay spares and go back to the pool in LateUpdate.
    if (Stippler* dots = Stippler::Instance(engine())) dots->Clear();
    const Vec3 pouch = transform().position();
    const Vec3 aim = catapultCenter ? catapultCenter->transform().position() : pouch;
    if (RootManager::InstanceRoot && RootManager::InstanceRoot->isShowLine) {
        DrawDeveloperView(pouch, aim);
    } else if (ballController) {
        DrawPreviewPath(pouch, aim);
    }
    Dragging();
}

void ProjectileDragging::DrawPreviewPath(Vec3 P, Vec3 C) {
    // The trace starts at the aim point, not at the pouch, and runs in the direction from pouch to
    // aim.
    PreviewPath path = PreviewPath::Trace(engine().physics(), C.XY(), (C - P).Normalized().XY(),
                                          ballController->lenghtLine, layerItem);
    // An unobstructed path ends the allowance away from the rest point (the
    // aim point in every level), measured in the rest point's own frame.
    if (path.straight && parrentTrn) {
        // The segment's offset is read as a local point, so the rest point's position, rotation
        // and scale all act on it. The dots use the segment and the line uses linePoints, so both
        // take the new end.
        const Vec2 end = parrentTrn->TransformPoint(path.segments[0].to - path.segments[0].from);
        path.segments[0].to = end;
        path.linePoints[1] = end;
    }
    if (Stippler* dots = Stippler::Instance(engine()))
        for (int i = 0; i < path.segmentCount; ++i)
            dots->DrawStippler(path.segments[static_cast<size_t>(i)].from,
                               path.segments[static_cast<size_t>(i)].to);
    if (LineRenderer* line = m_linerender.Get()) {
        line->SetPositionCount(path.linePointCount);
        for (int i = 0; i < path.linePointCount; ++i) {
            const Vec2 p = path.linePoints[static_cast<size_t>(i)];
            line->SetPosition(i, {p.x, p.y, 0});
        }
    }
}

void ProjectileDragging::DrawDeveloperView(Vec3 P, Vec3 C) {
    PhysicsWorld& physics = engine().physics();
    LineRenderer* line = m_linerender.Get();
    if (!line) return;
    auto ray = [&](Vec2 origin, Vec2 dir) {
        return physics.Raycast(origin, dir, PhysicsWorld::kMaxRayDistance, layerItem);
    };
    const Vec2 v = (C - P).XY();
    const RaycastHit2D hit1 = ray(P.XY(), v);
    if (!hit1) {
        // With nothing ahead the line is emptied, or it would keep showing an earlier path.
        line->SetPositionCount(0);
        return;
    }
    if (line->positionCount() == 0) line->SetPositionCount(2);
    const Vec2 r1 = MirrorOff(v, hit1.normal);
    line->SetPosition(0, P);
    line->SetPosition(1, hit1.point);
    const RaycastHit2D hit2 = ray(hit1.point + r1, r1);
    if (!hit2) {
        line->SetPositionCount(3);
        line->SetPosition(2, hit1.point + r1 * 5.0f);
        return;
    }
    const Vec2 r2 = MirrorOff(r1, hit2.normal);
    line->SetPositionCount(3);
    line->SetPosition(2, hit2.point);
    const RaycastHit2D hit3 = ray(hit2.point + r2, r2);
    line->SetPositionCount(4);
    line->SetPosition(3, hit3 ? hit3.point : hit2.point + r2 * 5.0f);
}

}  // namespace kelvadi
