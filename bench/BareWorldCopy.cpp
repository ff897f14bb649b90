/*
 * Rebuilds a Box2D world's bodies and fixtures in a new world, then steps it and casts rays in it
 * through the library alone. The source is only read, and the caller owns the copy.
 */
#include "BareWorldCopy.h"

#include "platform/core/Time.h"

namespace {

// Returning the fraction clips the ray there, so later reports are nearer and the last one stored
// is the closest; a hit at 0.6 rules out one at 0.8. Returning -1 skips a sensor without clipping.
class ClosestSolid final : public b2RayCastCallback {
  public:
    bool hit = false;
    b2Vec2 point, normal;
    float ReportFixture(b2Fixture* fixture, const b2Vec2& p, const b2Vec2& n,
                        float fraction) override {
        if (fixture->IsSensor()) return -1;
        hit = true;
        point = p;
        normal = n;
        return fraction;
    }
};

}  // namespace

std::unique_ptr<b2World> CopyBareWorld(const b2World& source) {
    auto copy = std::make_unique<b2World>(source.GetGravity());
    for (const b2Body* body = source.GetBodyList(); body; body = body->GetNext()) {
        b2BodyDef def;
        def.type = body->GetType();
        def.position = body->GetPosition();
        def.angle = body->GetAngle();
        def.linearVelocity = body->GetLinearVelocity();
        def.angularVelocity = body->GetAngularVelocity();
        def.linearDamping = body->GetLinearDamping();
        def.angularDamping = body->GetAngularDamping();
        def.gravityScale = body->GetGravityScale();
        def.fixedRotation = body->IsFixedRotation();
        def.bullet = body->IsBullet();
        def.awake = body->IsAwake();
        def.enabled = body->IsEnabled();
        def.allowSleep = body->IsSleepingAllowed();
        b2Body* made = copy->CreateBody(&def);
        for (const b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
            b2FixtureDef fd;
            // CreateFixture clones the shape, so the copy does not depend on the source's
            // fixtures.
            fd.shape = f->GetShape();
            fd.density = f->GetDensity();
            fd.friction = f->GetFriction();
            fd.restitution = f->GetRestitution();
            fd.restitutionThreshold = f->GetRestitutionThreshold();
            fd.isSensor = f->IsSensor();
            fd.filter = f->GetFilterData();
            made->CreateFixture(&fd);
        }
        // This has to follow the fixture loop, because adding a fixture with density recomputes
        // the body's mass from its fixtures.
        if (def.type == b2_dynamicBody) {  // a mass set by hand stays as it was
            b2MassData mass;
            body->GetMassData(&mass);
            made->SetMassData(&mass);
        }
    }
    return copy;
}

void StepBare(b2World& world) {
    // Eight velocity and three position iterations.
    world.Step(engine::Time::fixedDeltaTime, 8, 3);
}

// The two ends must differ, as Box2D needs a ray with length. Use point and normal only when this
// returns true.
bool RaycastBare(b2World& world, b2Vec2 from, b2Vec2 to, b2Vec2& point, b2Vec2& normal) {
    ClosestSolid closest;
    world.RayCast(&closest, from, to);
    point = closest.point;
    normal = closest.normal;
    return closest.hit;
}
