#pragma once
// The launched ball: dressed in the selected skin each time it is taken from
// the pool; flies straight at a constant speed; leaves every "Item" it
// strikes mirror-wise, playing the next of seven notes; ends in "Ground",
// or fades out as a ball out once it has flown its level's `ballOutTime`
// without doing anything that counts.
#include <optional>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/core/RuntimeState.h"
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

    // The level's `ballOutTime` when it gives none.
    static constexpr float kDefaultBallOutTime = 6;
    // How long a ball that is out takes to fade before it ends.
    static constexpr float kFadeOutTime = 0.4f;

    void Shoot(engine::Vec3 dir, float speed);
    void Fly();
    void SetDisable();
    // The ball broke a target, collected a star or a pick-up, or struck a
    // push block: its flight counts again from now.
    void KeepFlying();
    // Seconds of game time the ball has flown since the last of those (or
    // its launch); 0 while it waits.
    float idleTime() const { return m_flight.idle; }
    // Fading out as a ball out: it takes no more contacts.
    bool isFadingOut() const { return m_flight.fading; }

    void Awake() override;
    void OnEnable() override;
    void FixedUpdate() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

  private:
    // A ball that flies on without breaking, collecting or pushing anything
    // (a path that closes on itself) would hold the level for ever: it fades
    // and ends as if it had left through "Ground".
    engine::Routine FadeOut();
    void EndFlight(std::string_view how);

    struct Flight {
        bool flying = false;  // shot and not yet ended
        bool fading = false;
        float idle = 0;
    };
    engine::RuntimeState<Flight> m_flight;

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
