/*
 * Keeps a Box2D revolute joint in step with the component's public fields. Enabling only registers
 * the component; the world then calls Refresh while syncing poses, and that builds a missing
 * joint, rebuilds one whose connected body changed, or passes on changed motor and limit values.
 * State shared with PhysicsWorld says which bodies the joint holds and whether its pin was left
 * behind by a departed body.
 */
#include "platform/physics/HingeJoint2D.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/physics/ContactRecorder.h"
#include "platform/physics/PhysicsWorld.h"

namespace engine {

void HingeJoint2D::OnEnable() {
    // Built at the next physics step, once the bodies of this activation exist.
    PhysicsWorld::Of(*this).Register(*this);
}

void HingeJoint2D::OnDisable() {
    // Null when never registered, already unregistered or outlived by the world, so OnDestroy may
    // run this again after OnDisable.
    if (!m_state.world) return;
    DestroyJoint();
    m_state.pinnedInPlace = false;
    m_state.world->Unregister(*this);
}

void HingeJoint2D::OnDestroy() {
    OnDisable();
}

float HingeJoint2D::jointAngle() const {
    if (!m_state.joint) return 0;
    return static_cast<const b2RevoluteJoint*>(m_state.joint)->GetJointAngle() * Mathf::Rad2Deg;
}

void HingeJoint2D::Report(const char* problem) {
    // Compares pointers, not text: TryBuild is retried on each sync, and this logs a lasting
    // problem once. A successful build clears the record.
    if (m_state.reported == problem) return;
    m_state.reported = problem;
    Log::Error("HingeJoint2D on \"{}\": {}", gameObject().name(), problem);
}

void HingeJoint2D::DestroyJoint() {
    if (m_state.joint) m_state.world->world().DestroyJoint(m_state.joint);
    m_state.joint = nullptr;
    m_state.own = nullptr;
    m_state.connected = nullptr;
}

void HingeJoint2D::TryBuild() {
    Rigidbody2D* own = GetComponent<Rigidbody2D>();
    if (!own) return Report("needs a Rigidbody2D on its own object");
    if (!own->m_state.body) return;  // off for now
    Rigidbody2D* other = connectedBody.Get();
    if (other == own) return Report("cannot pin a body to itself");
    if (other && !other->m_state.body) return;  // waits for the connected body
    // A live connected body takes precedence over a pin left in the world earlier.
    if (other) m_state.pinnedInPlace = false;

    b2Body* bodyA = other ? other->m_state.body : m_state.world->ground();
    b2Body* bodyB = own->m_state.body;
    const Vec2 pin = transform().TransformPoint(anchor);
    Vec2 connectedPin;
    if (other) {
        if (autoConfigureConnectedAnchor)
            connectedAnchor = other->transform().InverseTransformPoint(pin);
        connectedPin =
            autoConfigureConnectedAnchor ? pin : other->transform().TransformPoint(connectedAnchor);
    } else if (m_state.pinnedInPlace) {
        // BeforeBodyDestroyed stored this point, so the joint holds on where the lost body left
        // it, whatever connectedAnchor said.
        connectedAnchor = m_state.worldPin;
        connectedPin = m_state.worldPin;
    } else {
        if (autoConfigureConnectedAnchor) connectedAnchor = pin;
        connectedPin = connectedAnchor;
    }
    if (!std::isfinite(pin.x) || !std::isfinite(pin.y) || !std::isfinite(connectedPin.x) ||
        !std::isfinite(connectedPin.y))
        return Report("its anchors are not finite numbers");

    b2RevoluteJointDef def;
    def.bodyA = bodyA;
    def.bodyB = bodyB;
    def.localAnchorA = bodyA->GetLocalPoint(ToB2(connectedPin));
    def.localAnchorB = bodyB->GetLocalPoint(ToB2(pin));
    // Makes the present pose angle zero, from which limits and jointAngle count. With the bodies
    // at 30 and 90 degrees the reference is 60, so limits of -10 and 10 allow a difference of 50
    // to 70.
    def.referenceAngle = bodyB->GetAngle() - bodyA->GetAngle();
    def.collideConnected = enableCollision;
    def.enableLimit = useLimits;
    // Box2D requires lower <= upper, so limits entered as 30 and -30 become -30 to 30.
    def.lowerAngle = std::min(lowerAngle, upperAngle) * Mathf::Deg2Rad;
    def.upperAngle = std::max(lowerAngle, upperAngle) * Mathf::Deg2Rad;
    def.enableMotor = useMotor;
    def.motorSpeed = motorSpeed * Mathf::Deg2Rad;
    def.maxMotorTorque = std::max(0.0f, maxMotorTorque);
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    m_state.joint = m_state.world->world().CreateJoint(&def);
    m_state.own = own;
    m_state.connected = other;
    m_state.reported = nullptr;
    m_state.motor = useMotor;
    m_state.limits = useLimits;
    m_state.speed = motorSpeed;
    m_state.torque = maxMotorTorque;
    m_state.lower = lowerAngle;
    m_state.upper = upperAngle;
}

void HingeJoint2D::Refresh() {
    if (!m_state.joint) return TryBuild();
    // A joint cannot change bodies, so a new target means a new joint. The left-behind pin is
    // dropped too, and the usual anchor rules apply again.
    if (connectedBody.Get() != m_state.connected) {
        DestroyJoint();
        m_state.pinnedInPlace = false;
        return TryBuild();
    }
    auto* joint = static_cast<b2RevoluteJoint*>(m_state.joint);
    if (useMotor != m_state.motor || motorSpeed != m_state.speed ||
        maxMotorTorque != m_state.torque) {
        // Stores the raw fields, before clamping and conversion, because the next comparison is
        // against the raw fields.
        m_state.motor = useMotor;
        m_state.speed = motorSpeed;
        m_state.torque = maxMotorTorque;
        joint->EnableMotor(useMotor);
        // A value that is not finite is skipped, and the joint keeps its previous one.
        if (std::isfinite(motorSpeed)) joint->SetMotorSpeed(motorSpeed * Mathf::Deg2Rad);
        if (std::isfinite(maxMotorTorque)) joint->SetMaxMotorTorque(std::max(0.0f, maxMotorTorque));
    }
    if (useLimits != m_state.limits || lowerAngle != m_state.lower || upperAngle != m_state.upper) {
        m_state.limits = useLimits;
        m_state.lower = lowerAngle;
        m_state.upper = upperAngle;
        joint->EnableLimit(useLimits);
        if (std::isfinite(lowerAngle) && std::isfinite(upperAngle))
            joint->SetLimits(std::min(lowerAngle, upperAngle) * Mathf::Deg2Rad,
                             std::max(lowerAngle, upperAngle) * Mathf::Deg2Rad);
    }
}

}  // namespace engine
