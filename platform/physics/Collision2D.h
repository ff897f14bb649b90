#pragma once
// What OnCollisionEnter2D receives. A cheap header: game code includes it
// without any physics library header. The pointers are valid for the
// duration of the callback; keep a Ref to hold on to any of them.
#include <algorithm>

#include "platform/physics/ContactPoint2D.h"

namespace engine {

class Collider2D;
class Rigidbody2D;
class GameObject;

struct Collision2D {
    static constexpr int kMaxContacts = 2;

    Collider2D* collider = nullptr;         // the other collider
    Collider2D* otherCollider = nullptr;    // the receiver's own collider
    Rigidbody2D* rigidbody = nullptr;       // the other collider's body; null for a static collider
    Rigidbody2D* otherRigidbody = nullptr;  // the receiver's body; null for a static collider
    GameObject* gameObject = nullptr;       // the other collider's object

    int contactCount = 0;
    ContactPoint2D contacts[kMaxContacts];
    // The receiver's velocity minus the other's, both as they were before
    // the step in which the shapes met.
    Vec2 relativeVelocity;

    // Contact i, clamped to the points there are (a default point when none).
    const ContactPoint2D& GetContact(int i) const {
        return contacts[std::clamp(i, 0, std::max(0, contactCount - 1))];
    }
};

}  // namespace engine
