#pragma once
// Pins its object's Rigidbody2D (required on the same object) to another
// body or to the world, letting it turn about the pin: a revolute joint.
// The joint exists while the component is enabled and both bodies exist;
// it comes back when a body it lost is re-created.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/RuntimeState.h"
#include "platform/physics/Rigidbody2D.h"

class b2Joint;

namespace engine {

class PhysicsWorld;

class HingeJoint2D final : public Component {
    KV_COMPONENT(HingeJoint2D)

  public:
    // None pins to the world. A body that is destroyed later leaves the
    // joint pinned to the world where the pin then is.
    Ref<Rigidbody2D> connectedBody;
    Vec2 anchor;  // the pin on this object, in its local space
    // The pin on the connected object, in its local space (a world point
    // when pinned to the world).
    Vec2 connectedAnchor;
    // Computes connectedAnchor when the joint is made so that both pins
    // coincide where the object stands.
    bool autoConfigureConnectedAnchor = true;
    bool enableCollision = false;  // between the two joined bodies

    bool useMotor = false;
    float motorSpeed = 0;  // degrees per second
    float maxMotorTorque = 10000;
    bool useLimits = false;
    float lowerAngle = 0;  // degrees, relative to the connected body
    float upperAngle = 0;

    template <typename V>
    void Reflect(V& v) {
        v("connectedBody", connectedBody);
        v("anchor", anchor);
        v("connectedAnchor", connectedAnchor);
        v("autoConfigureConnectedAnchor", autoConfigureConnectedAnchor);
        v("enableCollision", enableCollision);
        v("useMotor", useMotor);
        v("motorSpeed", motorSpeed);
        v("maxMotorTorque", maxMotorTorque);
        v("useLimits", useLimits);
        v("lowerAngle", lowerAngle);
        v("upperAngle", upperAngle);
    }

    bool isConnected() const { return m_state.joint != nullptr; }
    // This body's angle relative to the connected one since the joint was
    // made, in degrees; 0 without a joint.
    float jointAngle() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    friend class PhysicsWorld;
    friend class ContactRecorder;

    struct State {
        PhysicsWorld* world = nullptr;
        b2Joint* joint = nullptr;
        Rigidbody2D* own = nullptr;
        Rigidbody2D* connected = nullptr;  // null: the world
        bool motor = false, limits = false;
        float speed = 0, torque = 0, lower = 0, upper = 0;
        const char* reported = nullptr;  // the last problem logged
        bool pinnedInPlace = false;      // the connected body went away
        Vec2 worldPin;
    };

    void TryBuild();
    void DestroyJoint();
    // Per step: rebuilds after a change of connected body, applies motor
    // and limit changes, or retries a missing joint.
    void Refresh();
    void Report(const char* problem);

    RuntimeState<State> m_state;
};

}  // namespace engine
