#pragma once
// Position, rotation (degrees about the screen axis) and scale of an object,
// relative to its parent. World values are derived on request by walking up
// the (shallow) hierarchy, so nothing is ever stale.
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
    void SetLocalPosition(Vec3 p) { m_localPosition = p; }
    float localRotation() const { return m_localRotation; }  // degrees
    void SetLocalRotation(float degrees) { m_localRotation = degrees; }
    Vec3 localScale() const { return m_localScale; }
    void SetLocalScale(Vec3 s) { m_localScale = s; }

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
    void Rotate(float degrees) { m_localRotation += degrees; }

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

    template <typename V>
    void Reflect(V&) {}

  private:
    Vec3 m_localPosition;
    float m_localRotation = 0;
    Vec3 m_localScale = Vec3::One();
};

}  // namespace engine
