#pragma once
// The base of every 2D collider. A collider joins the Rigidbody2D on its own
// object or its nearest ancestor (so one body may have many colliders);
// without one it is static and follows its object's transform. Sizes are
// multiplied by the object's world (lossy) scale. Switching the component
// (or its object) off removes its shape from the world: no contacts, not
// seen by queries; switching it on again puts a fresh shape back, so
// trigger-enter fires again for whatever it still overlaps.
//
// Field changes (size, offset, trigger flag, material, the object's layer
// and scale) are picked up at the next physics step.
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/RuntimeState.h"
#include "platform/core/Transform.h"
#include "platform/physics/ColliderGeometry.h"

class b2Body;
class b2Fixture;

namespace engine {

class Rigidbody2D;
class PhysicsWorld;

class Collider2D : public Component {
  public:
    ~Collider2D() override;

    bool isTrigger = false;  // reports OnTriggerEnter2D, never pushes
    Vec2 offset;             // shape centre in the object's local space
    float friction = 0.4f;   // mixed as sqrt(a * b)
    float bounciness = 0;    // restitution, mixed as max(a, b)

    // The body this collider moves with: the first enabled Rigidbody2D on
    // its object or an ancestor; null for a static collider.
    Rigidbody2D* attachedRigidbody() const;
    // Whether the world point lies inside the shape as the physics world
    // has it (false while the collider is off).
    bool OverlapPoint(Vec2 point) const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    template <typename V>
    void ReflectCollider(V& v) {
        v("isTrigger", isTrigger);
        v("offset", offset);
        v("friction", friction);
        v("bounciness", bounciness);
    }

  protected:
    Collider2D() = default;
    Collider2D(const Collider2D&) = default;

    // The shape in the object's local space, offset included. Returns an
    // empty string, or what is wrong with the fields (logged once per
    // change, and the collider then has no shape).
    virtual std::string_view LocalGeometry(ColliderGeometry& out) const = 0;

  private:
    friend class PhysicsWorld;
    friend class Rigidbody2D;
    friend class ContactRecorder;

    enum class Holder { None, Body, OwnStatic, Proxy };

    static constexpr uint64_t kNoPose = ~uint64_t{0};
    // Physics-side state; a copy (Instantiate) starts without any.
    struct State {
        PhysicsWorld* world = nullptr;  // set while registered
        b2Fixture* fixture = nullptr;
        b2Body* ownBody = nullptr;  // the body this collider owns (OwnStatic, Proxy)
        Rigidbody2D* rb = nullptr;  // the body it stands for; null when static
        Holder holder = Holder::None;
        bool needsAttach = false;
        bool carryContacts = false;  // keep touching pairs quiet across the next re-attach
        bool shapeFailed = false;

        bool builtTrigger = false;
        int builtLayer = -1;
        float builtFriction = 0;
        float builtBounciness = 0;
        ColliderGeometry builtGeometry;
        Affine2 builtFrame;
        float builtRadiusScale = 0;
        // builtFrame was found current at this world pose serial, for this
        // body (kNoPose: not since it was built).
        uint64_t framePose = kNoPose;
        const Rigidbody2D* frameRb = nullptr;

        Vec2 knownPos;  // own body without Rigidbody2D: the pose last applied
        float knownRot = 0;
        uint64_t knownPose = kNoPose;  // the world pose serial of knownPos
        bool moved = false;            // own body without Rigidbody2D: moved since it was made
        // Colliders this one touched before its shape was rebuilt: their
        // begin-contact in the next step is not news.
        std::vector<Ref<Collider2D>> carried;
    };

    Rigidbody2D* FindRigidbody() const;
    Holder DesiredHolder(const Rigidbody2D* rb) const;
    // Creates the shape where it belongs now (or keeps it if it is there).
    void Attach();
    void Build(Rigidbody2D* rb, Holder holder);
    void Detach(bool carryContacts);
    // Adds the colliders this one touches now to its carried list.
    void CollectTouching();
    // Per step: rebuilds or updates the shape when its inputs changed.
    void RefreshShape();
    // Per step: moves an own body to its object's (or represented body's) pose.
    void SyncOwnBody();
    void ComputeFrame(const Transform& frame, Affine2& out, float& radiusScale) const;
    const Transform& FrameTransform(const Rigidbody2D* rb) const;
    // Existing contacts are filtered again (after a layer change).
    void ApplyFilter();

    RuntimeState<State> m_state;
};

}  // namespace engine
