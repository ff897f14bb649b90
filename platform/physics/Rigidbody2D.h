#pragma once
// A body of the 2D physics world. It exists in the simulation while the
// component is enabled on an active object; values set while it does not
// (velocity, fields) are kept and applied when it is created.
//
// Poses: a dynamic body drives its object's transform after every step;
// moving that transform from code teleports the body. Kinematic and static
// bodies follow their transforms (tweens, parents), and a kinematic body
// moving by its own velocity writes its pose back.
//
// Field changes made by plain assignment are applied at the next physics
// step; SetBodyType applies at once.
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/RuntimeState.h"
#include "platform/physics/ForceMode2D.h"
#include "platform/physics/RigidbodyType2D.h"

class b2Body;

namespace engine {

class PhysicsWorld;
class Collider2D;
class HingeJoint2D;

class Rigidbody2D final : public Component {
    KV_COMPONENT(Rigidbody2D)

  public:
    RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;
    float gravityScale = 1;  // multiplies the world's gravity; 0 floats
    float mass = 1;          // of the whole body; <= 0 uses the colliders' area
    float linearDrag = 0;
    float angularDrag = 0.05f;
    bool fixedRotation = false;
    // Continuous collision against other moving bodies too (it is always on
    // against static ones), for small fast things such as the ball.
    bool isBullet = false;

    template <typename V>
    void Reflect(V& v) {
        v("bodyType", bodyType);
        v("gravityScale", gravityScale);
        v("mass", mass);
        v("linearDrag", linearDrag);
        v("angularDrag", angularDrag);
        v("fixedRotation", fixedRotation);
        v("isBullet", isBullet);
    }

    // Linear velocity in units per second. While contact callbacks are being
    // dispatched this reads the velocity the body had before the step
    // (what it struck with), unless game code set one earlier in the same
    // dispatch, which it then reads.
    Vec2 velocity() const;
    // A step moves a body at most PhysicsWorld::kMaxSpeed units per second;
    // faster values are capped by the simulation and logged once per body.
    void SetVelocity(Vec2 value);
    // Degrees per second, counter-clockwise positive.
    float angularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);

    // Changes the type at once, keeping the pose and (for moving types)
    // the velocity.
    void SetBodyType(RigidbodyType2D type);

    // The body's pose (its transform's while the body does not exist).
    Vec2 position() const;
    float rotation() const;  // degrees
    // Moves a kinematic or dynamic body to the point during the next step,
    // sweeping (so it pushes what is in the way) instead of teleporting.
    void MovePosition(Vec2 target);

    void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
    bool IsSleeping() const;
    void WakeUp();

    // Whether the body currently exists in the simulation.
    bool simulated() const { return m_state.body != nullptr; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    friend class PhysicsWorld;
    friend class Collider2D;
    friend class HingeJoint2D;
    friend class ContactRecorder;

    struct State {
        PhysicsWorld* world = nullptr;
        b2Body* body = nullptr;
        Vec2 velocity;              // kept while there is no body
        float angularVelocity = 0;  // degrees per second, likewise

        // What the body was built with, to notice field changes.
        RigidbodyType2D type = RigidbodyType2D::Dynamic;
        float gravityScale = 1, mass = 1, linearDrag = 0, angularDrag = 0;
        bool fixedRotation = false, isBullet = false;
        bool massDirty = false;

        Vec2 knownPos;  // the transform's pose as last read or written
        float knownRot = 0;
        Vec2 bodyPos;         // the body's pose as last seen
        float bodyAngle = 0;  // radians

        Vec2 preStepVelocity;
        uint64_t preStepSerial = 0;  // the step that recorded it
        uint64_t setSerial = 0;      // the dispatch in which game code set a velocity

        bool moving = false;  // MovePosition pending
        Vec2 moveTarget;
        Vec2 velocityBeforeMove;
        bool warnedSpeed = false;
        bool moved = false;  // a non-dynamic body that has moved since it was made
    };

    void CreateBody();
    void DestroyBody();
    void ApplyChangedFields();
    void ApplyMass();
    // Before a step: mass, then the transform's pose if code moved it.
    void SyncPose();
    // Records the pre-step velocity and starts a MovePosition.
    void BeginStep(float dt);
    void PostStep();
    void WarnIfTooFast(Vec2 v);

    RuntimeState<State> m_state;
};

}  // namespace engine
