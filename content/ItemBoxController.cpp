/*
 * Turns a strike on a block into its effect, chosen by the type its ItemController holds: a ball
 * breaks one kind and is swallowed by another, any collision sets a pushable one moving, and an
 * impassable one turns or is knocked. Results go out as GameManager events and calls. For pushed
 * blocks m_push carries the state between collisions, FixedUpdate and the ground trigger:
 * MarkMoving reports a start, and settling or landing follows it. Collisions are ignored once the
 * game is won or lost, but settling and landing are still reported.
 */
#include "content/ItemBoxController.h"

#include <algorithm>

#include "content/ItemController.h"
#include "data/GameConst.h"
#include "gameplay/BallController.h"
#include "gameplay/GameManager.h"
#include "platform/core/Transform.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRendererTweens.h"
#include "platform/tween/TweenManager.h"

namespace kelvadi {

using namespace engine;
namespace {

using Kind = ItemController::TYPE_OBJECT;

// A ball that broke or pushed something flies on with a fresh clock.
void BallKeepsFlying(const Collision2D& collision) {
    if (!collision.gameObject) return;
    if (BallController* ball = collision.gameObject->GetComponent<BallController>())
        ball->KeepFlying();
}

// Without a GameManager no verdict counts as given, so blocks still react.
bool VerdictGiven() {
    const GameManager* gm = GameManager::_instance.Get();
    return gm && (gm->myStateGame == StateGame::Win || gm->myStateGame == StateGame::Lose);
}

}  // namespace

void ItemBoxController::Awake() {
    if (!m_itemController) m_itemController = GetComponent<ItemController>();
    if (!sprenderer) sprenderer = GetComponent<SpriteRenderer>();
    if (!m_collider) m_collider = GetComponent<Collider2D>();
}

void ItemBoxController::OnCollisionEnter2D(const Collision2D& collision) {
    if (VerdictGiven() || !m_itemController) return;
    const bool byBall =
        collision.gameObject && collision.gameObject->CompareTag(GameConst::tag_Ball);
    switch (m_itemController->m_Type_Object) {
        case Kind::BLOCK_DESTROY:
            // Testing broken here as well keeps a second contact from giving the ball another
            // fresh clock.
            if (byBall && !m_push.broken) {
                Break();
                BallKeepsFlying(collision);
            }
            break;
        case Kind::BLOCK_TRAP:
            // byBall also guarantees that collision.gameObject is not null, which Swallow relies
            // on without a test.
            if (byBall) Swallow(collision);
            break;
        case Kind::BLOCK_PUSH:
            Push(collision, byBall);
            if (byBall) BallKeepsFlying(collision);
            break;
        case Kind::BLOCK_IMPASSABLE:
            HitImpassable(collision);
            break;
        default:
            break;
    }
}

// -------------------------------------------------------------- breakable

void ItemBoxController::Break() {
    // Both contact points of one strike arrive together; the block counts once.
    if (m_push.broken) return;
    m_push.broken = true;
    if (Rigidbody2D* body = m_itemController->m_rigidbody2D.Get())
        body->SetBodyType(RigidbodyType2D::Dynamic);
    // With its collider off, the block no longer stands in the way while it fades for 0.5 s.
    if (m_collider) m_collider->SetEnabled(false);
    TweenManager& tweens = engine().tweens();
    const Vec3 scale = transform().localScale();
    SequenceHandle breaking = tweens.CreateSequence();
    if (sprenderer) breaking.Append(Fade(tweens, *sprenderer, 0, 0.5f));
    // Inserted at time 0, the punch runs together with the fade instead of after it. Its strength
    // follows the block's own size: a scale of 2 gives 1.4.
    breaking.Insert(
        0, tweens.PunchScale(transform(), {0.7f * scale.x, 0.7f * scale.y, 1}, 0.5f, 0, 1));
    GameManager::Raise({.kind = GameEvent::Kind::BlockBroken, .object = gameObject().name()});
    if (GameManager* gm = GameManager::_instance.Get()) gm->Increase_Number_Object();
}

// ------------------------------------------------------------------ trap

void ItemBoxController::Swallow(const Collision2D& collision) {
    GameManager* gm = GameManager::_instance.Get();
    if (gm) {
        // When the pool has no effect to give, the ball is swallowed all the same, just without
        // the explosion.
        if (GameObject* effect = gm->GetPooledObject("BallExplosion")) {
            const Vec2 at = collision.GetContact(0).point;
            // Placed before it is switched on, so that whatever starts on enable starts at the
            // contact point.
            effect->transform().SetPosition({at.x, at.y, 0});
            effect->SetActive(true);
        }
    }
    GameManager::Raise({.kind = GameEvent::Kind::Trap,
                        .object = gameObject().name(),
                        .by = collision.gameObject->name()});
    GameManager::Raise({.kind = GameEvent::Kind::BallEnded,
                        .object = collision.gameObject->name(),
                        .detail = "trap"});
    collision.gameObject->SetActive(false);
    // Started on the block, since the ball has just been switched off.
    StartCoroutine(CollisionTrapEffect());
}

Routine ItemBoxController::CollisionTrapEffect() {
    co_await WaitForSeconds{0.3f};
    // Looked up after the wait rather than held across it, so a manager that went away in the
    // meantime is noticed.
    if (GameManager* gm = GameManager::_instance.Get()) gm->CheckBallWinLose();
}

// ------------------------------------------------------------------ push

void ItemBoxController::MarkMoving() {
    // Every call restarts the settle clock, but only the change from rest to moving is reported: a
    // block struck three times in one flight counts as one moving block.
    m_push.slowFor = 0;
    if (m_push.moving) return;
    m_push.moving = true;
    GameManager::Raise({.kind = GameEvent::Kind::PushStarted, .object = gameObject().name()});
    if (GameManager* gm = GameManager::_instance.Get()) gm->PushBlockStarted();
}

void ItemBoxController::Push(const Collision2D& collision, bool byBall) {
    Rigidbody2D* body = m_itemController->m_rigidbody2D.Get();
    if (!isFirstCollison) {
        isFirstCollison = true;
        // Done on the first hit of any kind; settling does not undo it, so later hits need only
        // set the velocity.
        if (body) body->SetBodyType(RigidbodyType2D::Dynamic);
    }
    // The first hit, or a block that had come to rest set going again.
    MarkMoving();
    if (!body) return;
    // Points from the contact to the block's centre: struck at (1, 0) with its centre at (1, 2),
    // the block leaves along (0, 1). The new velocity replaces the old one, whatever the block was
    // doing.
    const Vec2 away = (transform().position().XY() - collision.GetContact(0).point).Normalized();
    body->SetVelocity(away * PushSpeed(collision, byBall));
}

float ItemBoxController::PushSpeed(const Collision2D& collision, bool byBall) const {
    const float shove = m_itemController->SpeedMove();
    if (byBall) return shove;
    // A wall or another block gives back what the block's material keeps of
    // the speed they met at: shoved at full speed by every wall, a block
    // could ricochet round the arena for minutes.
    const float bounciness =
        collision.otherCollider ? std::clamp(collision.otherCollider->bounciness, 0.0f, 1.0f) : 1;
    // For a shove of 10 and a bounciness of 0.5, meeting at 6 gives 3, while meeting at 30 would
    // give 15 and is held to 10.
    return std::min(shove, collision.relativeVelocity.Magnitude() * bounciness);
}

void ItemBoxController::FixedUpdate() {
    // A struck block that stops inside the arena would otherwise hold every
    // later decision back for good.
    if (!m_push.moving || m_push.landed || !m_itemController) return;
    const Rigidbody2D* body = m_itemController->m_rigidbody2D.Get();
    if (!body) return;
    if (body->velocity().Magnitude() >= kSettleSpeed) {
        // Only an unbroken run of slow steps counts as rest, so the brief stop at a turning point
        // does not settle the block.
        m_push.slowFor = 0;
        return;
    }
    m_push.slowFor += Time::fixedDeltaTime;
    // The small margin absorbs rounding in the summed steps, which could otherwise cost one step
    // more.
    if (m_push.slowFor + 1e-4f < kSettleTime) return;
    // Cleared so that the next hit passes MarkMoving as a new start and is counted again.
    m_push.moving = false;
    m_push.slowFor = 0;
    GameManager::Raise({.kind = GameEvent::Kind::PushSettled, .object = gameObject().name()});
    if (GameManager* gm = GameManager::_instance.Get()) gm->PushBlockSettled();
}

void ItemBoxController::OnTriggerEnter2D(Collider2D& other) {
    if (!m_itemController || m_itemController->m_Type_Object != Kind::BLOCK_PUSH) return;
    if (!other.gameObject().CompareTag(GameConst::tag_Ground) || m_push.landed) return;
    // Set for good: further ground triggers return above, and FixedUpdate no longer reports this
    // block as settled. As moving stays true, later hits do not report another start either.
    m_push.landed = true;
    // The controller takes one moving block off when this one lands; a block
    // that had settled (or was never struck) is counted back first so that
    // it does not take another's place.
    MarkMoving();
    GameManager::Raise({.kind = GameEvent::Kind::PushLanded, .object = gameObject().name()});
    if (GameManager* gm = GameManager::_instance.Get()) gm->Increase_Number_Object();
    m_itemController->CheckPushCollison();
}

// ------------------------------------------------------------ impassable

void ItemBoxController::HitImpassable(const Collision2D& collision) {
    ItemController& item = *m_itemController;
    if (item.m_TypePin != ItemController::TYPE_PIN::PIN) {
        if (!item.isChangedDirectionWhenBallCollision) return;
        // Raised before use: from 0 with three angles, the first hit turns to entry [1], the
        // second to [2], and later ones change nothing. Any collision counts here, not just the
        // ball's.
        ++currentAngleRotate;
        if (currentAngleRotate < static_cast<int>(item.angleRotate.size())) {
            engine()
                .tweens()
                .Rotate(transform(), item.angleRotate[static_cast<size_t>(currentAngleRotate)],
                        0.2f, RotateMode::Fast)
                .SetEase(Ease::InQuint);
        } else {
            // Used up: stay at the last angle. Keep the index from growing.
            currentAngleRotate = static_cast<int>(item.angleRotate.size());
        }
        return;
    }
    if (item.freezePin) return;
    Rigidbody2D* body = item.m_rigidbody2D.Get();
    if (!body) return;
    if (!item.isChangedDirectionWhenBallCollision) body->SetBodyType(RigidbodyType2D::Dynamic);
    // The speed is 1 however hard the hit was; only the direction, from the contact to the pin's
    // centre, comes from the collision.
    body->SetVelocity((transform().position().XY() - collision.GetContact(0).point).Normalized());
    item.isRotatePin = true;
}

}  // namespace kelvadi
