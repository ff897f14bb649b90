#pragma once
// Position, rotation (degrees about the screen axis) and scale of an object,
// relative to its parent. World values are derived on request by walking up
// the (shallow) hierarchy, so nothing is ever stale.
#include <cstdint>
#include <cstring>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace engine {

// A 2D affine transform: world = M * local.
struct Affine2 {
    float a = 1, b = 0, c = 0, d = 1;  // columns (a, b) and (c, d)
    float tx = 0, ty = 0;

    Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    Affine2 operator*(const Affine2& o) const;
    Affine2 Inverse() const;
    static Affine2 TRS(Vec2 t, float degrees, Vec2 s);
};

class Transform final : public Component {
    KV_COMPONENT(Transform)

  public:
    Vec3 localPosition() const { return m_localPosition; }
    void SetLocalPosition(Vec3 p) {
        if (!SameBits(p, m_localPosition)) NotePoseChange();
        if (m_layoutWatched && !SameBits(p, m_localPosition)) NoteWatchedLayoutChange();
        m_localPosition = p;
    }
    float localRotation() const { return m_localRotation; }  // degrees
    void SetLocalRotation(float degrees) {
        if (std::memcmp(&degrees, &m_localRotation, sizeof degrees) != 0) NotePoseChange();
        if (m_layoutWatched && degrees != m_localRotation) NoteWatchedLayoutChange();
        m_localRotation = degrees;
    }
    Vec3 localScale() const { return m_localScale; }
    void SetLocalScale(Vec3 s) {
        if (!SameBits(s, m_localScale)) NotePoseChange();
        if (m_layoutWatched && !SameBits(s, m_localScale)) NoteWatchedLayoutChange();
        m_localScale = s;
    }
    // Goes up whenever the world pose may have changed: the largest of the
    // pose serials of this object and its ancestors, each taken from one
    // process-wide clock at every change of a local pose or a parent. Equal
    // serials mean an equal world pose, so a cache of world values (the
    // physics' static bodies) can skip the matrices.
    uint64_t worldPoseSerial() const;

    Vec3 position() const;
    void SetPosition(Vec3 worldPosition);
    float rotation() const;  // world rotation in degrees
    void SetRotation(float worldDegrees);
    Vec3 lossyScale() const;

    // The world directions of the local axes (unit length).
    Vec2 up() const;
    Vec2 right() const;
    // Turns the object so that its up axis points along the given direction.
    void SetUp(Vec2 direction);
    void Rotate(float degrees) { SetLocalRotation(m_localRotation + degrees); }

    Affine2 LocalToWorld() const;
    Vec2 TransformPoint(Vec2 local) const { return LocalToWorld().Apply(local); }
    Vec2 InverseTransformPoint(Vec2 world) const { return LocalToWorld().Inverse().Apply(world); }
    Vec2 TransformVector(Vec2 local) const { return LocalToWorld().ApplyVector(local); }
    Vec2 TransformDirection(Vec2 local) const;

    Transform* parent() const;
    // Refuses (returns false) to make an object its own ancestor or to join
    // objects of different scenes. Keeps the world pose when asked to.
    bool SetParent(Transform* newParent, bool worldPositionStays = true);
    int childCount() const;
    Transform& GetChild(int index) const;
    Transform* Find(std::string_view childName) const;  // direct children only
    bool IsChildOf(const Transform& other) const;

    // Layout watch. A cache of layout derived from this object (the UI's)
    // watches it; from then on each change of the pose, and each change of a
    // layout input its components report here, puts the object on its
    // world's list of layout changes, once until the list is cleared (see
    // ObjectWorld::layoutChanges). Everyone else pays one test of a flag.
    void WatchLayout() { m_layoutWatched = true; }
    void UnwatchLayout() { m_layoutWatched = false; }
    void NoteLayoutChange() {
        if (m_layoutWatched) NoteWatchedLayoutChange();
    }
    bool layoutWatched() const { return m_layoutWatched; }
    // The world's layoutRound() in which it was last listed (0: never).
    uint32_t layoutNotedRound() const { return m_layoutNotedRound; }

    template <typename V>
    void Reflect(V&) {}

  private:
    // Equal bit for bit: setting a pose to what it is is no change.
    static bool SameBits(Vec3 a, Vec3 b) { return std::memcmp(&a, &b, sizeof(Vec3)) == 0; }
    void NoteWatchedLayoutChange();
    void NotePoseChange() { m_poseSerial = ++s_poseClock; }

    Vec3 m_localPosition;
    float m_localRotation = 0;
    Vec3 m_localScale = Vec3::One();
    uint64_t m_poseSerial = 0;
    static inline uint64_t s_poseClock = 0;  // main thread only, as every Transform
    bool m_layoutWatched = false;
    uint32_t m_layoutNotedRound = 0;  // the world's round it was listed in
};

}  // namespace engine
