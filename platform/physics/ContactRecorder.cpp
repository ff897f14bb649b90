#include "platform/physics/ContactRecorder.h"

#include "platform/physics/Collider2D.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"

namespace engine {

void ContactRecorder::BeginContact(b2Contact* contact) {
    Collider2D* a = ColliderOf(contact->GetFixtureA());
    Collider2D* b = ColliderOf(contact->GetFixtureB());
    if (a && b) m_world.RecordBegin(*contact, *a, *b);
}

bool ContactRecorder::ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) {
    const Collider2D* a = ColliderOf(fixtureA);
    const Collider2D* b = ColliderOf(fixtureB);
    if (!a || !b) return b2ContactFilter::ShouldCollide(fixtureA, fixtureB);
    // The layer matrix, here rather than in Box2D's 16-bit filter masks.
    if (!PhysicsLayers::GetLayerCollision(a->m_state.builtLayer, b->m_state.builtLayer))
        return false;
    const Rigidbody2D* ra = a->m_state.rb;
    const Rigidbody2D* rb = b->m_state.rb;
    // Parts of one body never meet, also when a trigger part sits on a
    // stand-in body; static parts of one object count as one body.
    if (ra || rb) {
        if (ra == rb) return false;
    } else if (&a->gameObject() == &b->gameObject()) {
        return false;
    }
    // Stand-ins let triggers meet bodies that are not dynamic, for a block
    // that a tween or its velocity carries over a static star. Such a pair
    // reports only once one side has moved: shapes that merely lie on each
    // other in the level as built stay quiet, and two static triggers never
    // report at all.
    const bool sensorA = fixtureA->IsSensor();
    const bool sensorB = fixtureB->IsSensor();
    if (!sensorA && !sensorB) return true;
    auto dynamic = [](const Rigidbody2D* r) {
        return r && r->m_state.type == RigidbodyType2D::Dynamic;
    };
    if (dynamic(ra) || dynamic(rb)) return true;
    auto isStatic = [](const Rigidbody2D* r) {
        return !r || r->m_state.type == RigidbodyType2D::Static;
    };
    if (sensorA && sensorB && isStatic(ra) && isStatic(rb)) return false;
    auto moved = [](const Collider2D* c) {
        return c->m_state.rb ? c->m_state.rb->m_state.moved : c->m_state.moved;
    };
    return moved(a) || moved(b);
}

void ContactRecorder::SayGoodbye(b2Joint* joint) {
    if (auto* hinge = reinterpret_cast<HingeJoint2D*>(joint->GetUserData().pointer)) {
        if (hinge->m_state.joint == joint) {
            hinge->m_state.joint = nullptr;
            hinge->m_state.own = nullptr;
            hinge->m_state.connected = nullptr;
        }
    }
}

void ContactRecorder::SayGoodbye(b2Fixture* fixture) {
    Collider2D* c = ColliderOf(fixture);
    if (!c || c->m_state.fixture != fixture) return;
    c->m_state.fixture = nullptr;
    c->m_state.holder = Collider2D::Holder::None;
    c->m_state.rb = nullptr;
    c->m_state.needsAttach = true;
    m_world.RequestAttach();
}

}  // namespace engine
