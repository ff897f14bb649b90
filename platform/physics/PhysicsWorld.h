#pragma once
// The 2D physics world of an engine, over Box2D (which no game header
// sees). The engine calls Step and then DispatchContacts once per fixed step.
//
// Contacts are only recorded while the simulation runs and are dispatched
// afterwards, in the order they were recorded: a handler may move bodies,
// switch colliders off, deactivate or destroy objects. Both sides get the
// callback, on every component of the collider's object (disabled ones
// too, as the engine convention has it) and then of its Rigidbody2D's
// object when that is another one. A side is skipped once an earlier
// handler of the same dispatch switched its collider off, deactivated its
// object or destroyed it.
//
// Triggers meet every kind of body: a trigger that is not on a dynamic body
// gets an internal dynamic stand-in, so a kinematic or static body moved
// into a static trigger reports too. Without a dynamic body, a pair reports
// only once one side has moved (shapes lying on each other as the level was
// built stay quiet), and two static triggers never do.
//
// Layers: two colliders meet only when the layer collision matrix lets
// their objects' layers collide (checked in the world's contact filter, as
// Box2D's own filter bits cover only 16 layers).
//
// Queries see the world as the last step left it, plus colliders switched
// on since; SyncTransforms also brings in transforms moved since.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Time.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/RaycastHit2D.h"

class b2World;
class b2Body;
class b2Fixture;
class b2Contact;

namespace engine {

class Component;
class ObjectWorld;
class Component;
class Collider2D;
class Rigidbody2D;
class HingeJoint2D;
class ContactRecorder;

class PhysicsWorld {
  public:
    // The simulation moves a body at most 2 units per step: 100 units per
    // second at the fixed step. Level data must stay below it.
    static constexpr float kMaxSpeed = 2.0f / Time::fixedDeltaTime;
    // Rays "without limit" are cut to this length (world units).
    static constexpr float kMaxRayDistance = 1000.0f;

    explicit PhysicsWorld(ObjectWorld& world);
    // The physics world of a live component's world (the engine sets it).
    static PhysicsWorld& Of(const Component& component);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // One step of dt seconds: transforms moved since the last step are
    // applied to their bodies, the simulation runs, and dynamic (and
    // moving kinematic) bodies write their poses to their transforms.
    void Step(float dt);
    // Calls the trigger and collision callbacks recorded by the last Step.
    void DispatchContacts();
    // Applies moved transforms and newly enabled colliders now rather than
    // at the next step (for queries right after building or moving things).
    void SyncTransforms();
    // A fresh simulation in place of this one, so that what is built next
    // meets the same ids and allocator state as in a new world. Only when
    // nothing is registered; false (and nothing done) otherwise.
    bool Reset();

    Vec2 gravity() const;
    void SetGravity(Vec2 gravity);

    // The closest solid collider the ray meets, from origin along direction
    // (normalized here) up to distance, on a layer of mask. Triggers, shapes
    // that contain the origin, and colliders that are off are not seen.
    RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance = kMaxRayDistance,
                         LayerMask mask = LayerMask::DefaultRaycastLayers());
    // A collider containing the point, or null.
    Collider2D* OverlapPoint(Vec2 point, LayerMask mask = LayerMask::DefaultRaycastLayers(),
                             bool includeTriggers = false);
    // A collider overlapping the circle, or null.
    Collider2D* OverlapCircle(Vec2 center, float radius,
                              LayerMask mask = LayerMask::DefaultRaycastLayers(),
                              bool includeTriggers = false);
    // Every collider overlapping the circle, appended to out; returns how many.
    int OverlapCircleAll(Vec2 center, float radius, std::vector<Collider2D*>& out,
                         LayerMask mask = LayerMask::DefaultRaycastLayers(),
                         bool includeTriggers = false);

    // The simulation itself, read-only, for tools that measure the layer
    // against bare Box2D stepping a copy of the same world.
    const b2World& simulation() const { return *m_world; }

    // True while DispatchContacts runs.
    bool dispatching() const { return m_dispatching; }
    ObjectWorld& objects() const { return m_objects; }

  private:
    friend class Rigidbody2D;
    friend class Collider2D;
    friend class HingeJoint2D;
    friend class ContactRecorder;

    struct ContactEvent {
        Ref<Collider2D> a, b;
        bool trigger = false;
        int pointCount = 0;
        Vec2 points[2];
        float separations[2] = {0, 0};
        Vec2 normal;  // from a toward b
        Vec2 velocityA, velocityB;
    };

    b2World& world() { return *m_world; }
    b2Body* ground() const { return m_ground; }

    void Register(Rigidbody2D& body);
    void Unregister(Rigidbody2D& body);
    void Register(Collider2D& collider);
    void Unregister(Collider2D& collider);
    void Register(HingeJoint2D& joint);
    void Unregister(HingeJoint2D& joint);
    // A body is about to leave the simulation: its shapes and joints go
    // first (and come back elsewhere at the next sync).
    void BeforeBodyDestroyed(Rigidbody2D& body);
    void RequestResolveAll() { m_resolveAll = true; }
    void RequestAttach() { m_attachPending = true; }

    // Attaches pending colliders, re-filters after a layer matrix change.
    void Sync();
    void SyncPoses();
    void RecordBegin(b2Contact& contact, Collider2D& a, Collider2D& b);
    void DeliverSide(const ContactEvent& e, bool sideA);
    bool ReceiverLive(const Collider2D& collider) const;

    ObjectWorld& m_objects;
    std::unique_ptr<b2World> m_world;
    std::unique_ptr<ContactRecorder> m_recorder;
    b2Body* m_ground = nullptr;

    std::vector<Rigidbody2D*> m_bodies;
    std::vector<Collider2D*> m_colliders;
    std::vector<HingeJoint2D*> m_joints;
    bool m_resolveAll = false;
    bool m_attachPending = false;
    uint32_t m_layerVersion = 0;

    std::vector<ContactEvent> m_events;
    size_t m_stepEventsBegin = 0;
    std::vector<Ref<Component>> m_receivers;
    uint64_t m_stepSerial = 0;
    uint64_t m_dispatchSerial = 0;
    bool m_dispatching = false;
    bool m_stepping = false;
};

}  // namespace engine
