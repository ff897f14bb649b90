#pragma once
// What a collision does to a block: a breakable block breaks and counts, a
// trap swallows the ball, a push block is shoved away from the contact and
// counts when it falls into an exit (a wall or another block gives back
// only what the block's material keeps), an impassable block turns to its next
// angle or spins on its pin. Kind, attachment, body and speeds come from the
// block's ItemController.
#include "platform/core/Component.h"
#include "platform/core/RuntimeState.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/SpriteRenderer.h"

namespace kelvadi {

class ItemController;

class ItemBoxController final : public engine::Component {
    KV_COMPONENT(ItemBoxController)

  public:
    // A moving push block slower than this (units per second) ...
    static constexpr float kSettleSpeed = 0.05f;
    // ... for this long (seconds) has come to rest inside the arena.
    static constexpr float kSettleTime = 0.5f;

    engine::Ref<ItemController> m_itemController;
    int currentAngleRotate = 0;
    engine::Ref<engine::SpriteRenderer> sprenderer;
    engine::Ref<engine::Collider2D> m_collider;
    bool isFirstCollison = false;

    // Waits 0.3 s, then lets the play controller decide after a swallowed ball.
    engine::Routine CollisionTrapEffect();

    // A push block that was hit and now holds the decision back (it has not
    // landed in an exit nor come to rest).
    bool isPushMoving() const { return m_push.moving; }

    void Awake() override;
    void FixedUpdate() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

    template <typename V>
    void Reflect(V& v) {
        v("m_itemController", m_itemController);
        v("currentAngleRotate", currentAngleRotate);
        v("sprenderer", sprenderer);
        v("m_collider", m_collider);
        v("isFirstCollison", isFirstCollison);
    }

  private:
    void Break();
    void Swallow(const engine::Collision2D& collision);
    void Push(const engine::Collision2D& collision, bool byBall);
    // The ball shoves at the block's speedMove; anything else at the speed
    // they met at times the block's bounciness, never above speedMove.
    float PushSpeed(const engine::Collision2D& collision, bool byBall) const;
    void HitImpassable(const engine::Collision2D& collision);
    // Counts the block as moving with the play controller, once per run.
    void MarkMoving();

    // Play state of one placed block, never copied to a new instance.
    struct PushState {
        bool moving = false;  // counted in the controller's numberPushing
        bool landed = false;  // fell into an exit
        bool broken = false;  // a breakable block that broke
        float slowFor = 0;    // seconds below kSettleSpeed
    };
    engine::RuntimeState<PushState> m_push;
};

}  // namespace kelvadi
