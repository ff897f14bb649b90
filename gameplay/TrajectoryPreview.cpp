// The aiming preview of the slingshot: up to four mirrored segments from the
// aim point, as long as the loaded ball's allowance, drawn as dots; or, in
// the developer view, the whole reflected path as the solid line.
#include "frontend/RootManager.h"
#include "gameplay/ProjectileDragging.h"
#include "gameplay/Stippler.h"
#include "platform/core/Transform.h"
#include "platform/engine/Engine.h"
#include "platform/physics/PhysicsWorld.h"

namespace kelvadi {

using namespace engine;
namespace {

constexpr float kEpsilon = 0.075f;

Vec2 MirrorOff(Vec2 v, Vec2 n) {
    return v - n * (2.0f * Vec2::Dot(v, n));
}

}  // namespace

void ProjectileDragging::DrawProjectileLine() {
    if (!clickedOn) return;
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
    PhysicsWorld& physics = engine().physics();
    Stippler* dots = Stippler::Instance(engine());
    LineRenderer* line = m_linerender.Get();
    auto setPoint = [&](int k, Vec3 p) {
        if (line) line->SetPosition(k, {p.x, p.y, 0});
    };
    auto setCount = [&](int n) {
        if (line) line->SetPositionCount(n);
    };
    auto draw = [&](Vec2 a, Vec2 b) {
        if (dots) dots->DrawStippler(a, b);
    };
    auto ray = [&](Vec2 origin, Vec2 dir) {
        return physics.Raycast(origin, dir, PhysicsWorld::kMaxRayDistance, layerItem);
    };
    auto pointOf = [&](int k) { return line ? line->GetPosition(k).XY() : Vec2{}; };

    const float L = ballController->lenghtLine;
    const Vec2 c = C.XY();
    const Vec2 u = (C - P).Normalized().XY();
    const RaycastHit2D hit1 = ray(c, u);
    setCount(2);

    // The tail: from line point k along the reflected ray, measured from the
    // hit point itself.
    auto tail = [&](int k, Vec2 base, Vec2 r, float rem) {
        const Vec2 e = base + r.Normalized() * rem;
        draw(pointOf(k), e);
        if (k == 1) {
            setCount(3);
            setPoint(2, e);
        } else {
            setCount(4);
            setPoint(3, e);
        }
    };

    const float d1 = hit1 ? Vec2::Distance(hit1.point, c) : 0;
    if (hit1 && L > d1) {
        const Vec2 p1 = hit1.point, n1 = hit1.normal;
        draw(c, p1);
        setPoint(0, C);
        setPoint(1, p1);
        const Vec2 r1 = MirrorOff(u, n1);
        float rem = L - d1;
        const RaycastHit2D hit2 = ray(p1 + n1 * kEpsilon, r1);
        const float d2 = hit2 ? Vec2::Distance(hit2.point, p1) : 0;
        if (hit2 && rem > d2) {
            const Vec2 p2 = hit2.point, n2 = hit2.normal;
            setCount(3);
            draw(p1, p2);
            setPoint(2, p2);
            const Vec2 r2 = MirrorOff(r1, n2);
            rem -= d2;
            const RaycastHit2D hit3 = ray(p2 + n2 * kEpsilon, r2);
            const float d3 = hit3 ? Vec2::Distance(hit3.point, p2) : 0;
            if (hit3 && rem > d3) {
                const Vec2 p3 = hit3.point, n3 = hit3.normal;
                draw(p2, p3);
                setCount(4);
                setPoint(3, p3 + n3 * kEpsilon);
                const Vec2 r3 = MirrorOff(r2, n3);
                rem -= d3;
                const RaycastHit2D hit4 = ray(p3 + n3 * kEpsilon, r3);
                const float d4 = hit4 ? Vec2::Distance(hit4.point, p3) : 0;
                if (hit4 && rem > d4) {
                    draw(p3, hit4.point);
                    setPoint(3, hit4.point + hit4.normal * kEpsilon);
                } else {
                    tail(3, p3, r3, rem);
                }
            } else {
                tail(2, p2, r2, rem);
            }
        } else {
            tail(1, p1, r1, rem);
        }
        return;
    }
    // One straight segment of the whole allowance.
    const Vec2 uhat = u.Normalized();
    const Vec2 e = parrentTrn ? parrentTrn->TransformPoint(uhat * L) : c + uhat * L;
    draw(c, e);
    setPoint(0, C);
    setPoint(1, e);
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
