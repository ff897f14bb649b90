/*
 * Mirrors a component's fields and its object's transform into a Box2D body, and writes the
 * simulated pose back. m_state holds the last applied fields and two last seen poses, the
 * transform's and the body's; comparing against them is how changes by code and by the simulation
 * are told apart. SyncPose has to run before BeginStep, which measures a pending move from the
 * body pose SyncPose refreshes, and PostStep has to follow the simulation to end that move. Angles
 * are degrees on the game side and radians in Box2D.
 */
#include "platform/physics/Rigidbody2D.h"

#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/ContactRecorder.h"
#include "platform/physics/PhysicsWorld.h"

namespace engine {
namespace {

// A value outside the enum, as bad level data could hold, ends up dynamic.
b2BodyType BodyTypeToB2(RigidbodyType2D type) {
    switch (type) {
        case RigidbodyType2D::Kinematic:
            return b2_kinematicBody;
        case RigidbodyType2D::Static:
            return b2_staticBody;
        default:
            return b2_dynamicBody;
    }
}

// Box2D asserts on bad numbers; a bad field falls back instead.
float Sane(float value, float fallback, float min = -INFINITY) {
    // With fallback 0 and min 0, a drag of -0.5 or NaN becomes 0; without a min, every finite
    // value passes.
    return std::isfinite(value) && value >= min ? value : fallback;
}

// z is left out because the simulation never uses it.
bool FinitePose(Vec3 p, float degrees) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(degrees);
}

}  // namespace

// ------------------------------------------------------------- lifecycle

void Rigidbody2D::OnEnable() {
    // CreateBody reaches the simulation through m_state.world, which is not set here, so Register
    // has to come first.
    PhysicsWorld& world = PhysicsWorld::Of(*this);
    world.Register(*this);
    CreateBody();
    // Colliders of this object and below move onto the new body.
    world.RequestResolveAll();
}

void Rigidbody2D::OnDisable() {
    // OnDestroy also comes through here, so this must cope with a component that never joined a
    // world. The body goes before Unregister because DestroyBody still works through
    // m_state.world.
    if (!m_state.world) return;
    DestroyBody();
    m_state.world->Unregister(*this);
}

void Rigidbody2D::OnDestroy() {
    OnDisable();
}

void Rigidbody2D::CreateBody() {
    Transform& t = transform();
    const Vec3 p = t.position();
    const float r = t.rotation();
    if (!FinitePose(p, r)) {
        Log::Error(
            "Rigidbody2D on \"{}\": its pose is not a finite number; it stays out of the "
            "simulation",
            gameObject().name());
        // The component stays enabled without a body, which is why the other methods check
        // m_state.body for null.
        return;
    }
    b2BodyDef def;
    def.type = BodyTypeToB2(bodyType);
    def.position = {p.x, p.y};
    def.angle = r * Mathf::Deg2Rad;
    // The velocity set while there was no body, or saved by DestroyBody when the last one went.
    def.linearVelocity = ToB2(m_state.velocity);
    def.angularVelocity = m_state.angularVelocity * Mathf::Deg2Rad;
    def.linearDamping = Sane(linearDrag, 0, 0);
    def.angularDamping = Sane(angularDrag, 0, 0);
    def.gravityScale = Sane(gravityScale, 1);
    def.fixedRotation = fixedRotation;
    def.bullet = isBullet;
    m_state.body = m_state.world->world().CreateBody(&def);

    // The raw field values are recorded, not the ones Sane let through: a drag of -1 is remembered
    // as -1 and so does not count as a change at each check.
    m_state.type = bodyType;
    m_state.gravityScale = gravityScale;
    m_state.mass = mass;
    m_state.linearDrag = linearDrag;
    m_state.angularDrag = angularDrag;
    m_state.fixedRotation = fixedRotation;
    m_state.isBullet = isBullet;
    m_state.massDirty = true;
    // Starting from the current pose keeps the first SyncPose from taking the object's placement
    // for a move, which would set `moved` and make pairs without a dynamic body report.
    m_state.knownPos = p.XY();
    m_state.knownRot = r;
    m_state.bodyPos = FromB2(m_state.body->GetPosition());
    m_state.bodyAngle = m_state.body->GetAngle();
    m_state.moving = false;
    m_state.moved = false;
}

void Rigidbody2D::DestroyBody() {
    b2Body* body = m_state.body;
    if (!body) return;
    // Box2D frees a body's fixtures and joints along with it, so the colliders and joints must let
    // go of theirs before the body is destroyed.
    m_state.world->BeforeBodyDestroyed(*this);
    // Kept for when the body comes back.
    m_state.velocity = FromB2(body->GetLinearVelocity());
    m_state.angularVelocity = body->GetAngularVelocity() * Mathf::Rad2Deg;
    m_state.world->world().DestroyBody(body);
    m_state.body = nullptr;
}

// ------------------------------------------------------------ field changes

void Rigidbody2D::ApplyChangedFields() {
    b2Body* body = m_state.body;
    if (!body) return;
    if (bodyType != m_state.type) {
        // Box2D drops the body's contacts on a type change; the pairs that
        // keep touching must not report a second enter.
        for (Collider2D* c : m_state.world->m_colliders) {
            if (c->m_state.rb != this) continue;
            // Has to happen before SetType, while the contacts it collects still exist.
            c->CollectTouching();
            c->m_state.carryContacts = true;
            c->m_state.needsAttach = true;  // a trigger may move to or from a stand-in
        }
        m_state.world->RequestAttach();
        body->SetType(BodyTypeToB2(bodyType));
        m_state.type = bodyType;
        // ApplyMass clears the flag even on a body that is not dynamic, so a later switch to
        // dynamic has to raise it again for `mass` to take effect.
        m_state.massDirty = true;
        // Makes the broad phase look for pairs again, now under the new type.
        for (Collider2D* c : m_state.world->m_colliders)
            if (c->m_state.rb == this && c->m_state.fixture) c->m_state.fixture->Refilter();
        body->SetAwake(true);
    }
    if (gravityScale != m_state.gravityScale) {
        m_state.gravityScale = gravityScale;
        body->SetGravityScale(Sane(gravityScale, 1));
    }
    if (linearDrag != m_state.linearDrag) {
        m_state.linearDrag = linearDrag;
        body->SetLinearDamping(Sane(linearDrag, 0, 0));
    }
    if (angularDrag != m_state.angularDrag) {
        m_state.angularDrag = angularDrag;
        body->SetAngularDamping(Sane(angularDrag, 0, 0));
    }
    if (fixedRotation != m_state.fixedRotation) {
        m_state.fixedRotation = fixedRotation;
        body->SetFixedRotation(fixedRotation);
        // Box2D recomputes the mass from the shapes when this flag changes, which drops the scaled
        // mass until ApplyMass runs again.
        m_state.massDirty = true;
    }
    if (isBullet != m_state.isBullet) {
        m_state.isBullet = isBullet;
        body->SetBullet(isBullet);
    }
    if (mass != m_state.mass) {
        m_state.mass = mass;
        m_state.massDirty = true;
    }
}

void Rigidbody2D::ApplyMass() {
    m_state.massDirty = false;
    b2Body* body = m_state.body;
    if (!body || body->GetType() != b2_dynamicBody) return;
    // Starts again from the shapes, so that a mass set earlier, or shapes since removed, do not
    // leak into the scaling below.
    body->ResetMassData();  // density 1 over the solid shapes
    // Written as !(mass > 0) so that NaN is caught too; such a body keeps the mass its shapes
    // give.
    if (!(mass > 0) || !std::isfinite(mass)) return;
    bool solid = false;
    for (const b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext())
        solid |= f->GetDensity() > 0;
    b2MassData md;
    body->GetMassData(&md);
    if (solid && md.mass > 0) {
        // The shapes keep their proportions; the whole weighs `mass`.
        const float scale = mass / md.mass;
        // Inertia grows linearly with mass when the shapes stay the same: shapes weighing 4 with
        // inertia 6 and a `mass` of 2 give scale 0.5 and inertia 3. The center of mass is
        // unchanged.
        md.I *= scale;
        md.mass = mass;
    } else {
        // Nothing to spread the mass over: a point mass that does not turn.
        md.mass = mass;
        md.center.SetZero();
        md.I = 0;
    }
    body->SetMassData(&md);
}

// ---------------------------------------------------------------- stepping

void Rigidbody2D::SyncPose() {
    b2Body* body = m_state.body;
    if (!body) return;
    // Done before the early return below, so a new mass reaches a body whose transform has not
    // moved.
    if (m_state.massDirty) ApplyMass();
    Transform& t = transform();
    const Vec3 p = t.position();
    const float r = t.rotation();
    // Exact comparison works because knownPos and knownRot hold what the transform itself
    // returned.
    if (p.x == m_state.knownPos.x && p.y == m_state.knownPos.y && r == m_state.knownRot) return;
    // Moved by code, a tween or a parent since the last step: the body goes there.
    m_state.knownPos = p.XY();
    m_state.knownRot = r;
    // A pose that is not finite is dropped, and the body stays where it was.
    if (!FinitePose(p, r)) return;
    body->SetTransform({p.x, p.y}, r * Mathf::Deg2Rad);
    body->SetAwake(true);
    m_state.moved = true;
    // Without this refresh, PostStep would take the teleport for simulated motion, and BeginStep
    // would aim a pending move from the old place.
    m_state.bodyPos = FromB2(body->GetPosition());
    m_state.bodyAngle = body->GetAngle();
}

void Rigidbody2D::BeginStep(float dt) {
    b2Body* body = m_state.body;
    if (!body) return;
    // Taken before a pending move replaces the velocity, so contact callbacks read the body's own
    // velocity, not the one made up for the move.
    m_state.preStepVelocity = FromB2(body->GetLinearVelocity());
    m_state.preStepSerial = m_state.world->m_stepSerial;
    if (m_state.moving) {
        m_state.velocityBeforeMove = m_state.preStepVelocity;
        // The speed that covers the distance in exactly one step: 1 unit at dt 0.02 gives 50
        // units/s. A target more than 2 units away is not reached, as the simulation caps the
        // step.
        body->SetLinearVelocity(ToB2((m_state.moveTarget - m_state.bodyPos) / dt));
        body->SetAwake(true);
    }
}

void Rigidbody2D::PostStep() {
    b2Body* body = m_state.body;
    if (!body || m_state.type == RigidbodyType2D::Static) return;
    if (m_state.moving) {
        m_state.moving = false;
        // The move lasts one step whether or not the target was reached; the earlier velocity
        // returns, and what collisions did to it during the move is discarded.
        body->SetLinearVelocity(ToB2(m_state.velocityBeforeMove));
    }
    const b2Vec2& p = body->GetPosition();
    const float a = body->GetAngle();
    // A body that did not move, such as a sleeping one, leaves its transform untouched.
    if (p.x == m_state.bodyPos.x && p.y == m_state.bodyPos.y && a == m_state.bodyAngle) return;
    m_state.bodyPos = FromB2(p);
    m_state.bodyAngle = a;
    m_state.moved = true;
    Transform& t = transform();
    // The simulation has no z, so the object's own depth is kept.
    t.SetPosition({p.x, p.y, t.position().z});
    t.SetRotation(a * Mathf::Rad2Deg);
    // What reads back (a parent's matrix may round) is what the next step
    // compares with to notice a move by code.
    m_state.knownPos = t.position().XY();
    m_state.knownRot = t.rotation();
}

// ------------------------------------------------------------ game-facing

Vec2 Rigidbody2D::velocity() const {
    const b2Body* body = m_state.body;
    if (!body) return m_state.velocity;
    const PhysicsWorld& w = *m_state.world;
    // The recorded velocity counts only if this body took part in the latest step; one created
    // during the dispatch has an older serial and reads its live value. So does a body whose
    // setSerial shows a SetVelocity in this dispatch.
    if (w.m_dispatching && m_state.preStepSerial == w.m_stepSerial &&
        m_state.setSerial != w.m_dispatchSerial)
        return m_state.preStepVelocity;
    return FromB2(body->GetLinearVelocity());
}

void Rigidbody2D::WarnIfTooFast(Vec2 v) {
    // A little slack: a speed normalized to the limit may round above it.
    if (m_state.warnedSpeed || v.Magnitude() <= PhysicsWorld::kMaxSpeed * 1.0001f) return;
    m_state.warnedSpeed = true;
    Log::Warning(
        "Rigidbody2D on \"{}\": a speed of {:.1f} units/s is above the {:.0f} a physics step can "
        "move; the simulation caps it",
        gameObject().name(), v.Magnitude(), PhysicsWorld::kMaxSpeed);
}

void Rigidbody2D::SetVelocity(Vec2 value) {
    if (!std::isfinite(value.x) || !std::isfinite(value.y)) {
        Log::Error("Rigidbody2D on \"{}\": SetVelocity({}, {}) is not finite; ignored",
                   gameObject().name(), value.x, value.y);
        return;
    }
    WarnIfTooFast(value);
    // Kept even without a body, for CreateBody to apply.
    m_state.velocity = value;
    if (b2Body* body = m_state.body) {
        body->SetLinearVelocity(ToB2(value));
        if (m_state.world->m_dispatching) m_state.setSerial = m_state.world->m_dispatchSerial;
    }
}

float Rigidbody2D::angularVelocity() const {
    // Unlike velocity(), this reads the live value during a dispatch too.
    return m_state.body ? m_state.body->GetAngularVelocity() * Mathf::Rad2Deg
                        : m_state.angularVelocity;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    if (!std::isfinite(degreesPerSecond)) return;
    m_state.angularVelocity = degreesPerSecond;
    if (m_state.body) m_state.body->SetAngularVelocity(degreesPerSecond * Mathf::Deg2Rad);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    bodyType = type;
    // Other fields assigned since the last check are applied along with the type. Without a body
    // nothing happens yet, and CreateBody picks up bodyType.
    ApplyChangedFields();
}

Vec2 Rigidbody2D::position() const {
    // While a body exists, a transform moved by code shows here only after the next SyncPose.
    return m_state.body ? FromB2(m_state.body->GetPosition()) : transform().position().XY();
}

float Rigidbody2D::rotation() const {
    return m_state.body ? m_state.body->GetAngle() * Mathf::Rad2Deg : transform().rotation();
}

void Rigidbody2D::MovePosition(Vec2 target) {
    if (!std::isfinite(target.x) || !std::isfinite(target.y)) return;
    // Checks the applied type, not the bodyType field, which may hold a change still to come. Here
    // the transform moves at once, and SyncPose later teleports a static body after it.
    if (!m_state.body || m_state.type == RigidbodyType2D::Static) {
        Transform& t = transform();
        t.SetPosition({target.x, target.y, t.position().z});
        return;
    }
    // Only a request: BeginStep acts on it, and a second call before the step replaces the first
    // target.
    m_state.moving = true;
    m_state.moveTarget = target;
}

void Rigidbody2D::AddForce(Vec2 force, ForceMode2D mode) {
    b2Body* body = m_state.body;
    // Without a body the force is dropped, not kept for later as velocities are.
    if (!body || !std::isfinite(force.x) || !std::isfinite(force.y)) return;
    if (mode == ForceMode2D::Impulse) {
        // An impulse changes the velocity at once, by impulse over mass: 6 on a mass of 2 adds 3
        // units/s. A force is accumulated and acts over the next step. Box2D ignores both on
        // bodies that are not dynamic.
        body->ApplyLinearImpulseToCenter(ToB2(force), true);
    } else {
        body->ApplyForceToCenter(ToB2(force), true);
    }
}

bool Rigidbody2D::IsSleeping() const {
    // False without a body, so false does not prove that the body is being simulated.
    return m_state.body && !m_state.body->IsAwake();
}

void Rigidbody2D::WakeUp() {
    if (m_state.body) m_state.body->SetAwake(true);
}

}  // namespace engine
