/*
 * Builds small physics scenes and records what their contact callbacks report. A Scene owns an
 * engine and a list of hits; its helpers add objects, bodies, shapes and logs, and Frames then
 * runs the simulation. Each ContactLog writes to the list of its Scene in the order the callbacks
 * arrive, and then runs an optional reaction.
 */
#pragma once
// Small scene-building helpers shared by the physics tests.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Transform.h"
#include "platform/engine/Engine.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"

namespace physics_test {

// One callback as a component saw it.
struct Hit {
    std::string receiver;  // the receiving component's label
    std::string other;     // the other collider's object
    bool trigger = false;
    engine::Vec2 normal;
    engine::Vec2 point;
    int contactCount = 0;
    // Stays zero for triggers and for receivers without a body.
    engine::Vec2 velocity;  // the receiver's body velocity() inside the callback
    // Left empty for triggers. The copy holds pointers to bodies and colliders, so they may be
    // followed only while those objects live.
    engine::Collision2D collision;
};

// Records every contact callback into a shared list (so the order across
// objects is visible) and runs an optional reaction.
class ContactLog : public engine::Component {
    KV_COMPONENT(ContactLog)
  public:
    std::string label;
    std::vector<Hit>* sink = nullptr;
    std::function<void(ContactLog& self, const engine::Collision2D* collision,
                       engine::Collider2D& other)>
        react;

    void OnCollisionEnter2D(const engine::Collision2D& c) override {
        Hit h{label,
              c.gameObject->name(),
              false,
              c.GetContact(0).normal,
              c.GetContact(0).point,
              c.contactCount,
              {},
              c};
        // Read before the reaction runs, so a velocity set by the reaction shows up in later hits
        // but not in this one.
        if (c.otherRigidbody) h.velocity = c.otherRigidbody->velocity();
        if (sink) sink->push_back(h);
        // Comes last, so the hit is already recorded and nothing here is read after a reaction
        // that destroys either side. The null collision in the trigger callback tells a reaction
        // which kind it got.
        if (react) react(*this, &c, *c.collider);
    }
    void OnTriggerEnter2D(engine::Collider2D& other) override {
        Hit h;
        h.receiver = label;
        h.other = other.gameObject().name();
        h.trigger = true;
        if (sink) sink->push_back(h);
        if (react) react(*this, nullptr, other);
    }
};

class Scene {
  public:
    // Without gravity objects keep their speed, so positions come out as speed * time. Tests that
    // need a fall set gravity themselves.
    Scene() { engine.physics().SetGravity({0, 0}); }

    engine::GameObject& Make(const std::string& name, engine::Vec2 position, float rotation = 0,
                             engine::Transform* parent = nullptr) {
        engine::GameObject& o = engine.CreateGameObject(name, parent);
        // Set after the parent is attached, so position and rotation are world values whatever the
        // parent's pose.
        o.transform().SetPosition({position.x, position.y, 0});
        o.transform().SetRotation(rotation);
        return o;
    }
    engine::Rigidbody2D& Body(engine::GameObject& o,
                              engine::RigidbodyType2D type = engine::RigidbodyType2D::Dynamic) {
        auto& rb = o.AddComponent<engine::Rigidbody2D>();
        rb.bodyType = type;
        return rb;
    }
    engine::BoxCollider2D& Box(engine::GameObject& o, engine::Vec2 size, bool trigger = false) {
        auto& c = o.AddComponent<engine::BoxCollider2D>();
        c.size = size;
        c.isTrigger = trigger;
        return c;
    }
    engine::CircleCollider2D& Circle(engine::GameObject& o, float radius, bool trigger = false) {
        auto& c = o.AddComponent<engine::CircleCollider2D>();
        c.radius = radius;
        c.isTrigger = trigger;
        return c;
    }
    ContactLog& Log(engine::GameObject& o, std::string label = {}) {
        auto& l = o.AddComponent<ContactLog>();
        l.label = label.empty() ? o.name() : std::move(label);
        // The log keeps the address of this member, so a Scene has to stay where it is once logs
        // are added.
        l.sink = &hits;
        return l;
    }
    // Whole frames of one fixed step each, as the game runs them.
    void Frames(int n) {
        // A frame as long as the fixed step gives exactly one step, which lets tests turn frame
        // counts into time.
        for (int i = 0; i < n; ++i) engine.RunFrame(engine::Time::fixedDeltaTime);
    }
    int Count(const std::string& receiver) const {
        int n = 0;
        // Labels must match in full, so \"mine\" does not count \"mine again\".
        for (const Hit& h : hits) n += h.receiver == receiver ? 1 : 0;
        return n;
    }

    engine::Engine engine;
    std::vector<Hit> hits;
};

}  // namespace physics_test
