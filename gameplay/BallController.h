#pragma once
// The launched ball: dressed in the selected skin each time it is taken from
// the pool; flies straight at a constant speed; leaves every "Item" it
// strikes mirror-wise, playing the next of seven notes; ends in "Ground".
#include <optional>

#include "platform/core/Component.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TrailRenderer.h"
#include "rewards/SkillObject.h"

namespace kelvadi {

class BallController final : public engine::Component {
    KV_COMPONENT(BallController)

  public:
    engine::Ref<engine::CircleCollider2D> m_circleCollider2D;
    engine::Ref<engine::Rigidbody2D> m_rigidbody2D;
    engine::Ref<engine::TrailRenderer> traiRenderer;
    float speed = 30;
    float lenghtLine = 0;
    bool isFly = false;
    int indexSound = 7;
    std::optional<SkillObject> skillOBject;
    engine::Ref<engine::SpriteRenderer> sprBall;

    void Shoot(engine::Vec3 dir, float speed);
    void Fly();
    void SetDisable();

    void Awake() override;
    void OnEnable() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

  private:
    // One strike can touch two shapes in one step (the seam of two blocks:
    // a face and a corner). The ball leaves by the contact that most opposes
    // the velocity it struck with, whichever Box2D reports first.
    int64_t m_strikeStep = -1;
    engine::Vec2 m_strikeVelocity;
    float m_strikeFacing = 0;

  public:
    template <typename V>
    void Reflect(V& v) {
        v("m_circleCollider2D", m_circleCollider2D);
        v("m_rigidbody2D", m_rigidbody2D);
        v("speed", speed);
    }
};

}  // namespace kelvadi
