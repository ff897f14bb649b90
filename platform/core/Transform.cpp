/*
 * Derives world poses from local ones by walking up the parents, and moves objects between
 * parents. The world setters convert their target into the parent's space and go through the local
 * setters, which advance the pose serial and report watched layout changes. No derived value is
 * stored, so a read follows a changed ancestor at once. SetParent passes the owning pointer of the
 * object from its old holder to the new one, and then restores the world pose if asked.
 */
#include "platform/core/Transform.h"

#include <algorithm>
#include <cmath>

#include "platform/core/ActivationWalk.h"
#include "platform/core/ObjectWorld.h"

namespace engine {

// The product applies o first and this second, so a parent's matrix stands on the left of its
// child's.
Affine2 Affine2::operator*(const Affine2& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
}

Affine2 Affine2::Inverse() const {
    const float det = a * d - b * c;
    // A matrix with a scale of about zero has no inverse; the identity comes back instead, and
    // SetPosition under such a parent stores world x and y as local ones.
    if (std::fabs(det) < 1e-12f) return {};
    const float id = 1.0f / det;
    Affine2 r{d * id, -b * id, -c * id, a * id, 0, 0};
    // Chosen so that the inverse takes the point (tx, ty) back to the origin.
    r.tx = -(r.a * tx + r.c * ty);
    r.ty = -(r.b * tx + r.d * ty);
    return r;
}

Affine2 Affine2::TRS(Vec2 t, float degrees, Vec2 s) {
    const float r = degrees * Mathf::Deg2Rad;
    // Most of a scene is unrotated; cos and sin of (signed) zero are exact.
    const float cs = r == 0 ? 1.0f : std::cos(r), sn = r == 0 ? r : std::sin(r);
    return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
}

void Transform::NoteWatchedLayoutChange() {
    ObjectWorld* world = gameObject().world();
    if (!world) return;
    ++world->m_layoutChangeCount;
    // The count rises at every change, but the object is listed once per round, however often it
    // moves.
    if (m_layoutNotedRound == world->m_layoutRound) return;
    m_layoutNotedRound = world->m_layoutRound;
    world->m_layoutChanges.push_back(this);
}

Transform* Transform::parent() const {
    GameObject* p = gameObject().m_parent;
    return p ? &p->transform() : nullptr;
}

// The maximum suffices because each change takes a new, higher number from the shared clock: with
// serials 5 here and 9 on the parent, the next change to either gives at least 10.
uint64_t Transform::worldPoseSerial() const {
    uint64_t serial = 0;
    for (const GameObject* o = &gameObject(); o; o = o->m_parent)
        serial = std::max(serial, o->transform().m_poseSerial);
    return serial;
}

Affine2 Transform::LocalToWorld() const {
    Affine2 local =
        Affine2::TRS(m_localPosition.XY(), m_localRotation, {m_localScale.x, m_localScale.y});
    const Transform* p = parent();
    return p ? p->LocalToWorld() * local : local;
}

Vec3 Transform::position() const {
    const Transform* p = parent();
    if (!p) return m_localPosition;
    const Vec2 w = p->LocalToWorld().Apply(m_localPosition.XY());
    // Depth only adds up along the parents; their rotation and scale leave it alone.
    return {w.x, w.y, p->position().z + m_localPosition.z};
}

void Transform::SetPosition(Vec3 world) {
    const Transform* p = parent();
    if (!p) {
        SetLocalPosition(world);
        return;
    }
    const Vec2 l = p->LocalToWorld().Inverse().Apply(world.XY());
    SetLocalPosition({l.x, l.y, world.z - p->position().z});
}

// A plain sum of degrees that is not wrapped: 350 under a parent at 20 gives 370.
float Transform::rotation() const {
    float r = m_localRotation;
    for (const Transform* p = parent(); p; p = p->parent()) r += p->m_localRotation;
    return r;
}

void Transform::SetRotation(float worldDegrees) {
    const Transform* p = parent();
    SetLocalRotation(worldDegrees - (p ? p->rotation() : 0.0f));
}

Vec3 Transform::lossyScale() const {
    Vec3 s = m_localScale;
    for (const Transform* p = parent(); p; p = p->parent())
        s = {s.x * p->m_localScale.x, s.y * p->m_localScale.y, s.z * p->m_localScale.z};
    return s;
}

Vec2 Transform::up() const {
    const float r = rotation() * Mathf::Deg2Rad;
    return {-std::sin(r), std::cos(r)};
}

Vec2 Transform::right() const {
    const float r = rotation() * Mathf::Deg2Rad;
    return {std::cos(r), std::sin(r)};
}

void Transform::SetUp(Vec2 direction) {
    if (direction.SqrMagnitude() < 1e-12f) return;
    // Inverts up(), which is (-sin, cos) of the angle: the direction (1, 0) gives atan2(-1, 0), or
    // -90 degrees. The length does not matter, but a vector near zero has no angle and was turned
    // away above.
    const float world = std::atan2(-direction.x, direction.y) * Mathf::Rad2Deg;
    SetRotation(world);
}

Vec2 Transform::TransformDirection(Vec2 local) const {
    const float r = rotation() * Mathf::Deg2Rad;
    const float cs = std::cos(r), sn = std::sin(r);
    return {cs * local.x - sn * local.y, sn * local.x + cs * local.y};
}

int Transform::childCount() const {
    return static_cast<int>(gameObject().m_children.size());
}

Transform& Transform::GetChild(int index) const {
    // at() throws on an index out of range, a negative one included, since the cast makes it huge.
    return gameObject().m_children.at(static_cast<size_t>(index))->transform();
}

Transform* Transform::Find(std::string_view childName) const {
    for (const auto& c : gameObject().m_children)
        if (c->name() == childName) return &c->transform();
    return nullptr;
}

bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent())
        if (t == &other) return true;
    return false;
}

bool Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    GameObject& self = gameObject();
    if (newParent == parent()) return true;
    if (newParent && newParent->IsChildOf(*this)) return false;  // would make a cycle
    if (newParent && newParent->gameObject().world() != self.world()) return false;

    // Read before the move: these values follow the parent chain, which is about to change.
    const Vec3 worldPos = position();
    const float worldRot = rotation();
    const Vec3 worldScale = lossyScale();
    const bool wasActive = self.activeInHierarchy();

    ObjectWorld* world = self.world();
    if (world) world->NoteChangeOf(self);  // as a child of its old parent
    std::unique_ptr<GameObject> owned;
    if (GameObject* old = self.m_parent) {
        auto& list = old->m_children;
        for (auto it = list.begin(); it != list.end(); ++it) {
            if (it->get() == &self) {
                // Moved out before the erase, which would otherwise destroy the object together
                // with its list entry.
                owned = std::move(*it);
                list.erase(it);
                break;
            }
        }
    } else if (world) {
        owned = world->DetachFromOwner(self);
    }
    if (!owned) return false;  // a template root is owned by its loader
    self.m_parent = newParent ? &newParent->gameObject() : nullptr;
    if (newParent) {
        newParent->gameObject().m_children.push_back(std::move(owned));
    } else {
        world->AdoptRoot(std::move(owned));
    }
    if (world) world->NoteChangeOf(self);  // as a child of its new parent
    NotePoseChange();                      // other ancestors, another world pose

    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        const Vec3 ps = newParent ? newParent->lossyScale() : Vec3::One();
        // Divides the parent's scale out: a world scale of 6 under a parent of 2 becomes a local
        // 3. Where the parent's scale is about zero, the world value is kept as it is.
        auto safeDiv = [](float a, float b) { return std::fabs(b) > 1e-9f ? a / b : a; };
        SetLocalScale({safeDiv(worldScale.x, ps.x), safeDiv(worldScale.y, ps.y),
                       safeDiv(worldScale.z, ps.z)});
    }
    // Comes last, when owner, parent and pose are settled, and only if the new ancestors changed
    // whether the object is active.
    if (world && wasActive != self.activeInHierarchy()) ActivationWalk::Apply(self);
    return true;
}

}  // namespace engine
