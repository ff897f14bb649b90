#pragma once
// Internal to platform/physics (includes Box2D): the world's Box2D
// callbacks. They only record and filter; nothing here calls game code or
// changes the world.
#include <box2d/box2d.h>

#include "platform/core/Math.h"

namespace engine {

class PhysicsWorld;
class Collider2D;

inline b2Vec2 ToB2(Vec2 v) {
    return {v.x, v.y};
}
inline Vec2 FromB2(const b2Vec2& v) {
    return {v.x, v.y};
}

// The collider a fixture belongs to (every fixture the layer makes has one).
inline Collider2D* ColliderOf(b2Fixture* fixture) {
    return reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer);
}

class ContactRecorder final : public b2ContactListener,
                              public b2ContactFilter,
                              public b2DestructionListener {
  public:
    explicit ContactRecorder(PhysicsWorld& world) : m_world(world) {}

    void BeginContact(b2Contact* contact) override;
    bool ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) override;
    // Safety nets: the layer removes joints and fixtures before their body,
    // so these only clear what would otherwise dangle.
    void SayGoodbye(b2Joint* joint) override;
    void SayGoodbye(b2Fixture* fixture) override;

  private:
    PhysicsWorld& m_world;
};

}  // namespace engine
