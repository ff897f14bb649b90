#include "gameplay/BallController.h"

#include <algorithm>

#include "data/GameConst.h"
#include "data/UserEmpty.h"
#include "frontend/RootManager.h"
#include "frontend/SoundManager.h"
#include "gameplay/GameManager.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Collision2D.h"

namespace kelvadi {

using namespace engine;

void BallController::Awake() {
    traiRenderer = GetComponent<TrailRenderer>();
    sprBall = GetComponent<SpriteRenderer>();
    if (!m_rigidbody2D) m_rigidbody2D = GetComponent<Rigidbody2D>();
    if (!m_circleCollider2D) m_circleCollider2D = GetComponent<CircleCollider2D>();
}

void BallController::OnEnable() {
    if (traiRenderer) {
        traiRenderer->SetEnabled(false);
        traiRenderer->Clear();
    }
    if (m_circleCollider2D) m_circleCollider2D->SetEnabled(false);
    m_flight.flying = false;
    m_flight.fading = false;
    m_flight.idle = 0;
    // The physics engine keeps a body's velocity across a disable: a reused
    // ball would drift out of the pouch.
    if (m_rigidbody2D) {
        m_rigidbody2D->SetVelocity({0, 0});
        m_rigidbody2D->SetAngularVelocity(0);
    }

    skillOBject.reset();
    if (RootManager* root = RootManager::InstanceRoot.Get()) {
        if (const SkillObject* skin = root->skillData.FindOfType(UserEmpty::type))
            skillOBject = *skin;
    }
    if (!skillOBject) {
        Log::Error("ball: the skin catalogue has no entry for skin {}",
                   static_cast<int>(UserEmpty::type));
        return;
    }
    if (traiRenderer) {
        traiRenderer->startColor = skillOBject->color;
        traiRenderer->endColor = skillOBject->color;
    }
    lenghtLine = std::min(static_cast<float>(skillOBject->feed) / 50.0f, 10.0f);
    if (sprBall) {
        sprBall->sprite = skillOBject->img;
        sprBall->color.a = 1;  // a ball that faded out comes back whole
    }
}

void BallController::Shoot(Vec3 dir, float newSpeed) {
    speed = newSpeed;
    if (m_circleCollider2D) m_circleCollider2D->SetEnabled(true);
    if (m_rigidbody2D) m_rigidbody2D->SetVelocity(Vec2{dir.x, dir.y} * speed);
    // A direction ball re-launches a flying ball: that is the same flight
    // (two of them can pass a ball back and forth for ever).
    if (!m_flight.flying) {
        m_flight.flying = true;
        m_flight.idle = 0;
    }
    Fly();
}

void BallController::KeepFlying() {
    m_flight.idle = 0;
}

void BallController::FixedUpdate() {
    if (!m_flight.flying || m_flight.fading) return;
    m_flight.idle += Time::fixedDeltaTime;
    float limit = kDefaultBallOutTime;
    if (const GameManager* gm = GameManager::_instance.Get(); gm && gm->m_levelController)
        limit = gm->m_levelController->ballOutTime;
    // Summed steps of 0.02 s fall a hair short of a round limit.
    if (m_flight.idle + 1e-4f < limit) return;
    m_flight.fading = true;
    if (m_circleCollider2D) m_circleCollider2D->SetEnabled(false);
    if (m_rigidbody2D) m_rigidbody2D->SetVelocity({0, 0});
    StartCoroutine(FadeOut());
}

Routine BallController::FadeOut() {
    const float from = sprBall ? sprBall->color.a : 1;
    for (float t = 0; t < kFadeOutTime;) {
        co_await NextFrame{};
        t += engine().time().deltaTime;
        const float alpha = from * std::max(0.0f, 1 - t / kFadeOutTime);
        if (sprBall) sprBall->color.a = alpha;
        if (traiRenderer) {
            traiRenderer->startColor.a = alpha;
            traiRenderer->endColor.a = 0;
        }
    }
    EndFlight("timeout");
}

void BallController::Fly() {
    isFly = true;
    if (traiRenderer) traiRenderer->SetEnabled(true);
}

void BallController::SetDisable() {
    EndFlight("exit");
}

void BallController::EndFlight(std::string_view how) {
    m_flight.flying = false;
    GameManager::Raise(
        {.kind = GameEvent::Kind::BallEnded, .object = gameObject().name(), .detail = how});
    if (GameManager* gm = GameManager::_instance.Get()) gm->CheckBallWinLose();
    gameObject().SetActive(false);
}

void BallController::OnCollisionEnter2D(const Collision2D& collision) {
    if (!collision.gameObject || !collision.gameObject->CompareTag(GameConst::tag_Item)) return;
    if (SoundManager* sound = SoundManager::Instance.Get()) sound->PlaySound(indexSound);
    indexSound = indexSound < 13 ? indexSound + 1 : 7;
    if (!m_rigidbody2D) return;

    const Vec2 n = collision.GetContact(0).normal;
    const int64_t step = engine().time().fixedStepCount;
    if (step != m_strikeStep) {
        m_strikeStep = step;
        m_strikeVelocity = m_rigidbody2D->velocity();  // as it was when the ball struck
        m_strikeFacing = 0;
    }
    const Vec2 v = m_strikeVelocity;
    const float facing = Vec2::Dot(v.Normalized(), n);
    if (facing < m_strikeFacing) {
        // Moving into this surface, and more squarely than any other contact
        // of this strike: mirror about it.
        m_strikeFacing = facing;
        m_rigidbody2D->SetVelocity(Vec2::Reflect(v, n).Normalized() * speed);
    } else if (m_strikeFacing == 0) {
        // Already leaving the surface: keep the direction, restore the speed.
        m_rigidbody2D->SetVelocity(v.Normalized() * speed);
    }
}

void BallController::OnTriggerEnter2D(Collider2D& other) {
    if (other.gameObject().CompareTag(GameConst::tag_Ground)) SetDisable();
}

}  // namespace kelvadi
