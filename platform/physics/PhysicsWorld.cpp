/*
 * Runs the Box2D world behind the colliders, bodies and joints that register here. A step first
 * carries component fields and poses into Box2D, then simulates, then lets the bodies take their
 * results. Contacts met while simulating are only recorded in m_events; DispatchContacts later
 * hands them to game code, when Box2D is no longer running. Colliders are attached lazily:
 * requests set flags which Sync settles before a step or a query. The flags m_stepping and
 * m_dispatching keep these phases from nesting.
 */
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/ObjectWorld.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/ContactRecorder.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/physics/Rigidbody2D.h"

namespace engine {

// Sections: construction and registration, the step, contact dispatch,
// queries.

namespace {

constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

bool Finite(Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

// Whether a query should look at this fixture at all.
Collider2D* Queryable(b2Fixture* fixture, LayerMask mask, bool includeTriggers) {
    Collider2D* c = ColliderOf(fixture);
    if (!c || (fixture->IsSensor() && !includeTriggers)) return nullptr;
    // Reads the object's current layer, not the one the collider was built with, so a layer change
    // affects queries at once.
    if (!mask.Contains(c->gameObject().layer()) || !c->isActiveAndEnabled()) return nullptr;
    return c;
}

}  // namespace

// ----------------------------------------------- construction, registration

PhysicsWorld& PhysicsWorld::Of(const Component& component) {
    // The object world must already have a PhysicsWorld subsystem, as the result is dereferenced
    // directly.
    return *component.world().subsystem<PhysicsWorld>();
}

PhysicsWorld::PhysicsWorld(ObjectWorld& objects)
    : m_objects(objects),
      m_world(std::make_unique<b2World>(b2Vec2(0.0f, -9.81f))),
      m_recorder(std::make_unique<ContactRecorder>(*this)) {
    // Contacts are recorded every step: reserve so that play allocates
    // nothing once it runs.
    m_events.reserve(64);
    m_receivers.reserve(32);
    m_world->SetContactListener(m_recorder.get());
    m_world->SetContactFilter(m_recorder.get());
    m_world->SetDestructionListener(m_recorder.get());
    // A default definition gives a static body at the origin with no rotation, so its local points
    // and angles equal world ones.
    b2BodyDef ground;  // what joints pinned to the world hold on to
    m_ground = m_world->CreateBody(&ground);
    m_layerVersion = PhysicsLayers::matrixVersion();
}

// Starts over with a fresh Box2D world, keeping only the gravity. Refuses, changing nothing, while
// anything is registered or contacts are being delivered, because components hold pointers into
// the old world. The listeners and the ground body belong to a world, so both must be set up
// again.
bool PhysicsWorld::Reset() {
    if (!m_bodies.empty() || !m_colliders.empty() || !m_joints.empty() || m_dispatching)
        return false;
    m_events.clear();
    m_stepEventsBegin = 0;
    m_receivers.clear();
    m_stepSerial = 0;
    m_dispatchSerial = 0;
    const b2Vec2 gravity = m_world->GetGravity();
    m_world = std::make_unique<b2World>(gravity);
    m_world->SetContactListener(m_recorder.get());
    m_world->SetContactFilter(m_recorder.get());
    m_world->SetDestructionListener(m_recorder.get());
    b2BodyDef ground;
    m_ground = m_world->CreateBody(&ground);
    m_resolveAll = false;
    m_attachPending = false;
    return true;
}

PhysicsWorld::~PhysicsWorld() {
    // The engine destroys its objects first, so normally nothing is left;
    // whatever is must not point into the freed world.
    for (Collider2D* c : m_colliders) {
        c->m_state.fixture = nullptr;
        c->m_state.ownBody = nullptr;
        c->m_state.holder = Collider2D::Holder::None;
        c->m_state.world = nullptr;
    }
    for (Rigidbody2D* b : m_bodies) {
        b->m_state.body = nullptr;
        b->m_state.world = nullptr;
    }
    for (HingeJoint2D* j : m_joints) {
        j->m_state.joint = nullptr;
        // A null world also turns a later OnDisable of the joint into a no-op instead of a call
        // into the freed world.
        j->m_state.world = nullptr;
    }
    m_world->SetDestructionListener(nullptr);
}

Vec2 PhysicsWorld::gravity() const {
    return FromB2(m_world->GetGravity());
}

void PhysicsWorld::SetGravity(Vec2 gravity) {
    if (!Finite(gravity)) {
        Log::Error("SetGravity: ({}, {}) is not a finite vector", gravity.x, gravity.y);
        return;
    }
    m_world->SetGravity(ToB2(gravity));
}

void PhysicsWorld::Register(Rigidbody2D& body) {
    body.m_state.world = this;
    m_bodies.push_back(&body);
}

void PhysicsWorld::Unregister(Rigidbody2D& body) {
    std::erase(m_bodies, &body);
    body.m_state.world = nullptr;
}

void PhysicsWorld::Register(Collider2D& collider) {
    collider.m_state.world = this;
    // The fixture is made by the next Sync, not here, so a collider can register before the body
    // it belongs to exists.
    collider.m_state.needsAttach = true;
    m_attachPending = true;
    m_colliders.push_back(&collider);
}

void PhysicsWorld::Unregister(Collider2D& collider) {
    std::erase(m_colliders, &collider);
    collider.m_state.world = nullptr;
    collider.m_state.needsAttach = false;
}

void PhysicsWorld::Register(HingeJoint2D& joint) {
    joint.m_state.world = this;
    m_joints.push_back(&joint);
}

void PhysicsWorld::Unregister(HingeJoint2D& joint) {
    std::erase(m_joints, &joint);
    joint.m_state.world = nullptr;
}

// Must run while the Box2D body still exists, since the joint's anchor is read from it. Colliders
// on the body are detached and queued to find a new holder. Joints are removed here because Box2D
// would otherwise destroy them along with the body.
void PhysicsWorld::BeforeBodyDestroyed(Rigidbody2D& body) {
    for (Collider2D* c : m_colliders) {
        if (c->m_state.rb != &body) continue;
        c->Detach(false);
        c->m_state.needsAttach = true;
        m_attachPending = true;
    }
    for (HingeJoint2D* j : m_joints) {
        HingeJoint2D::State& s = j->m_state;
        // If the joint's own body leaves, nothing is pinned in place; Refresh rebuilds the joint
        // once that body is back.
        if (!s.joint || (s.own != &body && s.connected != &body)) continue;
        if (s.connected == &body && s.own != &body) {
            // Pinned to something that leaves: stay pinned where the pin is.
            s.pinnedInPlace = true;
            // Anchor B is the pin on the joint's own body, as TryBuild makes that one body B.
            s.worldPin = FromB2(s.joint->GetAnchorB());
        }
        j->DestroyJoint();
    }
}

// Settles pending filter and attachment work without moving bodies to their transforms. The order
// matters: m_resolveAll marks every collider and raises m_attachPending, which the last block then
// handles in the same call.
void PhysicsWorld::Sync() {
    if (PhysicsLayers::matrixVersion() != m_layerVersion) {
        m_layerVersion = PhysicsLayers::matrixVersion();
        for (Collider2D* c : m_colliders)
            if (c->m_state.fixture) c->ApplyFilter();
    }
    if (m_resolveAll) {
        m_resolveAll = false;
        for (Collider2D* c : m_colliders) c->m_state.needsAttach = true;
        m_attachPending = true;
    }
    if (m_attachPending) {
        // Cleared before the loop, so a request raised during it remains for the next Sync.
        m_attachPending = false;
        // Attaching calls no game code, so the list stays as it is.
        for (Collider2D* c : m_colliders) {
            if (!c->m_state.needsAttach) continue;
            c->m_state.needsAttach = false;
            c->Attach();
        }
    }
}

// --------------------------------------------------------------- the step

void PhysicsWorld::SyncPoses() {
    // Changed body fields go first, then colliders attach, and only then are shapes refreshed and
    // poses copied, so the later passes work on settled attachments.
    for (Rigidbody2D* b : m_bodies) b->ApplyChangedFields();
    Sync();
    for (Collider2D* c : m_colliders) c->RefreshShape();
    for (Rigidbody2D* b : m_bodies) b->SyncPose();
    // Joints after the poses: their anchors are taken from the transforms.
    for (HingeJoint2D* j : m_joints) j->Refresh();
}

void PhysicsWorld::SyncTransforms() {
    // The Box2D world is locked while it steps, so bodies and fixtures cannot be changed then.
    if (m_stepping) return;
    SyncPoses();
    for (Collider2D* c : m_colliders) c->SyncOwnBody();
}

void PhysicsWorld::Step(float dt) {
    // Written as a negation so that a NaN dt is refused along with zero and negative ones.
    if (!(dt > 0) || m_stepping) return;
    if (m_dispatching) {
        Log::Error("PhysicsWorld::Step: called from a contact callback; ignored");
        return;
    }
    SyncPoses();
    // Raised before BeginStep: RecordBegin uses a body's preStepVelocity only if its preStepSerial
    // equals this number.
    ++m_stepSerial;
    for (Rigidbody2D* b : m_bodies) b->BeginStep(dt);
    // Own bodies last: stand-ins copy the pose and velocity of the body
    // they stand for (a MovePosition above set one), so they move along.
    for (Collider2D* c : m_colliders) c->SyncOwnBody();

    // Events of earlier steps may still await dispatch. The duplicate check starts here, so a pair
    // that meets again in a later step is recorded again.
    m_stepEventsBegin = m_events.size();
    m_stepping = true;
    m_world->Step(dt, kVelocityIterations, kPositionIterations);
    m_stepping = false;

    for (Rigidbody2D* b : m_bodies) b->PostStep();
    // A carried list silences contacts for a single step; kept longer, it would swallow a real new
    // contact after the shapes had parted.
    for (Collider2D* c : m_colliders)
        if (!c->m_state.carried.empty()) c->m_state.carried.clear();
}

// -------------------------------------------------------- contact dispatch

void PhysicsWorld::RecordBegin(b2Contact& contact, Collider2D& a, Collider2D& b) {
    b2Fixture* fa = contact.GetFixtureA();
    b2Fixture* fb = contact.GetFixtureB();
    // Sub-steps may end and begin a contact again within one step.
    for (size_t i = m_stepEventsBegin; i < m_events.size(); ++i)
        if (m_events[i].a.Get() == &a && m_events[i].b.Get() == &b) return;
    // A shape rebuilt in place keeps touching what it touched.
    auto carried = [](const Collider2D& self, const Collider2D& other) {
        const auto& list = self.m_state.carried;
        return std::any_of(list.begin(), list.end(),
                           [&](const Ref<Collider2D>& r) { return r.Get() == &other; });
    };
    if (carried(a, b) || carried(b, a)) return;

    ContactEvent& e = m_events.emplace_back();
    // Held as Refs because dispatch comes later: a collider destroyed in between then reads as
    // null and DeliverSide skips the event.
    e.a = &a;
    e.b = &b;
    e.trigger = fa->IsSensor() || fb->IsSensor();
    // Box2D computes no contact points for sensors, so a trigger event carries none.
    if (!e.trigger) {
        b2WorldManifold wm;
        contact.GetWorldManifold(&wm);
        e.pointCount = std::min(contact.GetManifold()->pointCount, 2);
        e.normal = FromB2(wm.normal);
        for (int i = 0; i < e.pointCount; ++i) {
            e.points[i] = FromB2(wm.points[i]);
            e.separations[i] = wm.separations[i];
        }
    }
    // Box2D can also begin contacts in its continuous phase, after the solver has changed
    // velocities, so the velocity saved before the step is preferred. The current one serves a
    // body without a saved value for this step, and a collider without a body counts as at rest.
    auto velocityOf = [&](const Rigidbody2D* rb) {
        if (!rb || !rb->m_state.body) return Vec2{};
        if (rb->m_state.preStepSerial == m_stepSerial) return rb->m_state.preStepVelocity;
        return FromB2(rb->m_state.body->GetLinearVelocity());
    };
    e.velocityA = velocityOf(a.m_state.rb);
    e.velocityB = velocityOf(b.m_state.rb);
}

bool PhysicsWorld::ReceiverLive(const Collider2D& collider) const {
    if (!collider.isActiveAndEnabled()) return false;
    // Destroying an ancestor takes this object with it, so a pending destroy anywhere up the chain
    // stops delivery.
    for (const GameObject* o = &collider.gameObject(); o; o = o->parent())
        if (o->IsDestroyPending()) return false;
    return true;
}

void PhysicsWorld::DispatchContacts() {
    // A handler that calls this again returns here; the outer loop goes on to deliver the
    // remaining events.
    if (m_dispatching) return;
    if (m_events.empty()) return;
    m_dispatching = true;
    ++m_dispatchSerial;
    for (size_t i = 0; i < m_events.size(); ++i) {
        // A copy, so no reference into m_events is held while game code runs.
        const ContactEvent e = m_events[i];
        DeliverSide(e, true);
        DeliverSide(e, false);
    }
    m_events.clear();
    m_stepEventsBegin = 0;
    m_dispatching = false;
}

// Delivers one event to one of its two colliders. The sides are checked separately, so if a
// handler on side a destroys either collider, the later call for side b finds it gone and does
// nothing.
void PhysicsWorld::DeliverSide(const ContactEvent& e, bool sideA) {
    const Ref<Collider2D>& selfRef = sideA ? e.a : e.b;
    const Ref<Collider2D>& otherRef = sideA ? e.b : e.a;
    Collider2D* self = selfRef.Get();
    Collider2D* other = otherRef.Get();
    if (!self || !other || !ReceiverLive(*self)) return;

    Rigidbody2D* selfBody = self->attachedRigidbody();
    Collision2D collision;
    if (!e.trigger) {
        collision.collider = other;
        collision.otherCollider = self;
        collision.rigidbody = other->attachedRigidbody();
        collision.otherRigidbody = selfBody;
        collision.gameObject = &other->gameObject();
        collision.contactCount = e.pointCount;
        // The recorded normal points from a toward b; each side gets the
        // one pointing at itself.
        const Vec2 normal = sideA ? -e.normal : e.normal;
        for (int i = 0; i < e.pointCount; ++i)
            collision.contacts[i] = ContactPoint2D{e.points[i], normal, e.separations[i]};
        // GetContact(0) returns this first entry even with no points, so it still offers a usable
        // normal.
        if (e.pointCount == 0) collision.contacts[0].normal = normal;
        // With a moving at (3, 0) and b at (-1, 0), side a receives (4, 0) and side b (-4, 0).
        collision.relativeVelocity = sideA ? e.velocityA - e.velocityB : e.velocityB - e.velocityA;
    }

    // Takes a snapshot of the receivers before any handler runs, since handlers may add or remove
    // components. The shared vector avoids an allocation per event and is free to reuse because
    // dispatch does not nest.
    m_receivers.clear();
    GameObject& object = self->gameObject();
    for (const auto& c : object.components()) m_receivers.emplace_back(c.get());
    // A collider on another object than its body, such as a child part, reports to the body's
    // components as well.
    if (selfBody && &selfBody->gameObject() != &object)
        for (const auto& c : selfBody->gameObject().components()) m_receivers.emplace_back(c.get());

    for (size_t i = 0; i < m_receivers.size(); ++i) {
        Component* receiver = m_receivers[i].Get();
        // An earlier handler destroyed this component; the others still get their call.
        if (!receiver) continue;
        // An earlier handler may have switched this side off or removed
        // the other side.
        self = selfRef.Get();
        other = otherRef.Get();
        if (!self || !other || !ReceiverLive(*self)) return;
        if (e.trigger) {
            receiver->OnTriggerEnter2D(*other);
        } else {
            receiver->OnCollisionEnter2D(collision);
        }
    }
}

// ----------------------------------------------------------------- queries

RaycastHit2D PhysicsWorld::Raycast(Vec2 origin, Vec2 direction, float distance, LayerMask mask) {
    RaycastHit2D hit;
    const Vec2 dir = direction.Normalized();
    // Bad input gives an empty hit: a value that is not finite, a direction without length, or a
    // distance that is zero, negative or NaN.
    if (!Finite(origin) || !Finite(dir) || dir.SqrMagnitude() == 0 || !(distance > 0)) return hit;
    // Also turns an infinite distance into a finite end point.
    distance = std::min(distance, kMaxRayDistance);
    const b2Vec2 p1 = ToB2(origin);
    const b2Vec2 p2 = ToB2(origin + dir * distance);
    // Rounding can swallow a short ray far from the origin: near x = 100000000 floats lie 8 apart,
    // so adding 1 changes nothing. Box2D does not accept a ray of zero length.
    if (p1.x == p2.x && p1.y == p2.y) return hit;
    // Makes colliders registered since the last step visible to the ray. Bodies moved through
    // their transforms need SyncTransforms or a step first.
    Sync();

    struct Closest final : b2RayCastCallback {
        b2Vec2 origin;
        LayerMask mask;
        Collider2D* best = nullptr;
        b2Vec2 point, normal;
        float fraction = 0;
        // Box2D reports fixtures in no particular order, and the return value steers the cast: -1
        // ignores this fixture, while t cuts the ray off at this hit. The last accepted hit is
        // therefore the closest.
        float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float t) override {
            Collider2D* c = Queryable(f, mask, false);
            // Triggers never stop a ray, and neither does a shape that contains its origin, so a
            // ray cast from inside an object passes out of it.
            if (!c || f->TestPoint(origin)) return -1.0f;  // not seen: go on
            best = c;
            point = p;
            normal = n;
            fraction = t;
            return t;  // only closer hits from now on
        }
    } closest;
    closest.origin = p1;
    closest.mask = mask;
    m_world->RayCast(&closest, p1, p2);
    if (closest.best) {
        hit.collider = closest.best;
        hit.point = FromB2(closest.point);
        hit.normal = FromB2(closest.normal);
        hit.fraction = closest.fraction;
        // The fraction refers to the clamped distance: 0.25 of a ray 20 long is 5.
        hit.distance = closest.fraction * distance;
    }
    return hit;
}

Collider2D* PhysicsWorld::OverlapPoint(Vec2 point, LayerMask mask, bool includeTriggers) {
    if (!Finite(point)) return nullptr;
    Sync();
    // The box query yields only candidates whose bounds are near the point; TestPoint makes the
    // exact decision. Returning false ends the search at the first match, which follows Box2D's
    // tree order and not any drawing order.
    struct First final : b2QueryCallback {
        b2Vec2 point;
        LayerMask mask;
        bool triggers = false;
        Collider2D* found = nullptr;
        bool ReportFixture(b2Fixture* f) override {
            Collider2D* c = Queryable(f, mask, triggers);
            if (!c || !f->TestPoint(point)) return true;
            found = c;
            return false;
        }
    } first;
    first.point = ToB2(point);
    first.mask = mask;
    first.triggers = includeTriggers;
    b2AABB box;
    box.lowerBound = first.point - b2Vec2(1e-4f, 1e-4f);
    box.upperBound = first.point + b2Vec2(1e-4f, 1e-4f);
    m_world->QueryAABB(&first, box);
    return first.found;
}

Collider2D* PhysicsWorld::OverlapCircle(Vec2 center, float radius, LayerMask mask,
                                        bool includeTriggers) {
    std::vector<Collider2D*> found;
    OverlapCircleAll(center, radius, found, mask, includeTriggers);
    // The first one in Box2D's query order, not the one nearest to the center.
    return found.empty() ? nullptr : found.front();
}

int PhysicsWorld::OverlapCircleAll(Vec2 center, float radius, std::vector<Collider2D*>& out,
                                   LayerMask mask, bool includeTriggers) {
    // Appends to out without clearing it, and returns how many were added rather than the size of
    // the list.
    if (!Finite(center) || !std::isfinite(radius)) return 0;
    // A circle without extent becomes a point test, which finds one collider at most.
    if (radius <= 0) {
        Collider2D* c = OverlapPoint(center, mask, includeTriggers);
        if (c) out.push_back(c);
        return c ? 1 : 0;
    }
    Sync();
    struct All final : b2QueryCallback {
        b2CircleShape circle;
        LayerMask mask;
        bool triggers = false;
        std::vector<Collider2D*>* out = nullptr;
        int count = 0;
        bool ReportFixture(b2Fixture* f) override {
            Collider2D* c = Queryable(f, mask, triggers);
            if (!c) return true;
            // The circle's center is already in world space, so its own transform is the identity.
            b2Transform identity;
            identity.SetIdentity();
            // The box query also passes shapes near the box's corners. With radius 1 around the
            // origin, a tiny shape at (0.9, 0.9) lies inside the box but about 1.27 away, so this
            // test rejects it.
            if (b2TestOverlap(&circle, 0, f->GetShape(), 0, identity,
                              f->GetBody()->GetTransform())) {
                out->push_back(c);
                ++count;
            }
            return true;
        }
    } all;
    all.circle.m_p = ToB2(center);
    all.circle.m_radius = radius;
    all.mask = mask;
    all.triggers = includeTriggers;
    all.out = &out;
    b2AABB box;
    box.lowerBound = ToB2(center) - b2Vec2(radius, radius);
    box.upperBound = ToB2(center) + b2Vec2(radius, radius);
    m_world->QueryAABB(&all, box);
    return all.count;
}

}  // namespace engine
