/*
 * Runs a placed object's life in a level. The first enable prepares the body, registers targets
 * with the level's counters and starts orbit or path tweens; later enables only show the pins and
 * restore an extra-ball pick-up. After that, trigger contacts drive it: OnTriggerEnter2D picks a
 * handler by kind, and the handler redirects the ball, releases a pooled one or collects the star,
 * then reports through GameManager. Both pick-ups take their launch direction from ArrowDirection
 * and their speed from SpeedMove. A push block leaves play through CheckPushCollison, which is
 * called from outside.
 */
#include "content/ItemController.h"

#include "data/GameConst.h"
#include "frontend/SoundManager.h"
#include "gameplay/BallController.h"
#include "gameplay/GameManager.h"
#include "gameplay/LevelInfor.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/SpriteRendererTweens.h"
#include "platform/tween/TweenManager.h"

namespace kelvadi {

using namespace engine;
namespace {

// Without a GameManager no verdict counts as given, so triggers keep working in a scene that has
// none.
bool VerdictGiven() {
    const GameManager* gm = GameManager::_instance.Get();
    return gm && (gm->myStateGame == StateGame::Win || gm->myStateGame == StateGame::Lose);
}

void PlayStarSound() {
    if (SoundManager* sound = SoundManager::Instance.Get()) sound->PlaySound(SoundManager::STAR);
}

// The flying ball behind a collider tagged "Ball", or nullptr.
BallController* FlyingBall(GameObject& other) {
    if (!other.CompareTag(GameConst::tag_Ball)) return nullptr;
    BallController* ball = other.GetComponent<BallController>();
    // The tag alone is not enough: a tagged ball that is not in flight must not fire a pick-up.
    return ball && ball->isFly ? ball : nullptr;
}

}  // namespace

// ---------------------------------------------------------------- set-up

void ItemController::Awake() {
    // A body already assigned is kept, so the one used here may sit on another object.
    if (!m_rigidbody2D) m_rigidbody2D = GetComponent<Rigidbody2D>();
}

// Runs at every showing. Pins are switched on and a pick-up is restored each time, while counting
// targets and starting tweens stays behind m_setUp.
void ItemController::OnEnable() {
    if (m_TypePin == TYPE_PIN::PIN && pin_object) pin_object->SetActive(true);
    if (m_TypePin == TYPE_PIN::PIN_ROTATE && pin_rotate_object) pin_rotate_object->SetActive(true);
    if (!m_setUp.done) {
        m_setUp.done = true;
        SetUpOnce();
    }
    // A pick-up shown again is whole again (an earlier fade undone).
    if (m_Type_Object == TYPE_OBJECT::EXTRA_BALL) {
        extra_ball_hidden = false;
        if (sprite_arrow) sprite_arrow->color = Color::White();
        if (extra_ball_sprite) extra_ball_sprite->color = Color::White();
    }
}

void ItemController::SetUpOnce() {
    // For push and impassable blocks the switch below sets the body type again, so its choice wins
    // over this one.
    if (freezePin && m_rigidbody2D) m_rigidbody2D->SetBodyType(RigidbodyType2D::Kinematic);
    if (isChangedDirectionWhenBallCollision) ShowTurningArrows();
    if (m_TypePin == TYPE_PIN::PIN_ROTATE) StartOrbit();
    if (m_TypePin == TYPE_PIN::PIN_MOVE) MoveObject();

    switch (m_Type_Object) {
        case TYPE_OBJECT::BLOCK_DESTROY:
            LevelInfor::SetNumberObject(1);
            break;
        case TYPE_OBJECT::BLOCK_PUSH:
            // A push block goes into two tallies: the number of push blocks, kept by the game
            // manager, and the level's number of targets, which breakable blocks share.
            if (GameManager* gm = GameManager::_instance.Get()) ++gm->totalNumberPushOjbect;
            LevelInfor::SetNumberObject(1);
            // Dynamic from its first hit on.
            if (m_rigidbody2D) m_rigidbody2D->SetBodyType(RigidbodyType2D::Kinematic);
            break;
        case TYPE_OBJECT::BLOCK_IMPASSABLE:
            // A block that turns on hits is kinematic so that it can be rotated without being
            // pushed; one that does not turn starts as a fixed wall.
            if (m_rigidbody2D)
                m_rigidbody2D->SetBodyType(isChangedDirectionWhenBallCollision
                                               ? RigidbodyType2D::Kinematic
                                               : RigidbodyType2D::Static);
            break;
        default:
            break;
    }
}

void ItemController::ShowTurningArrows() {
    if (!objDirectionArrow) return;
    objDirectionArrow->SetActive(true);
    Transform& arrows = objDirectionArrow->transform();
    // Both lists are indexed at 0 and 1 below, so fewer than two entries in either ends here, with
    // the arrow object already shown.
    if (arrows.childCount() < 2 || angleRotate.size() < 2) {
        Log::Error("{}: the turning option needs two child arrows and two angles",
                   gameObject().name());
        return;
    }
    // The two arrows preview the first two angles of the turning sequence.
    arrows.GetChild(0).SetRotation(angleRotate[0]);
    arrows.GetChild(1).SetRotation(angleRotate[1]);
}

void ItemController::StartOrbit() {
    if (!pin_rotate_object) {
        Log::Error("{}: PIN_ROTATE without pin_rotate_object", gameObject().name());
        return;
    }
    // What is hung under the pivot is the object that owns the body, which need not be this one.
    Transform& body = m_rigidbody2D ? m_rigidbody2D->transform() : transform();
    Transform& pivot = pin_rotate_object->transform();
    if (!body.SetParent(&pivot, true)) {
        Log::Error("{}: cannot hang under its pin_rotate_object", gameObject().name());
        return;
    }
    // The speed divides the turn time below. Written as a negation, the test also stops a NaN.
    if (!(speedRotate > 0)) {
        Log::Error("{}: PIN_ROTATE needs a speedRotate above 0", gameObject().name());
        return;
    }
    // One full turn takes 10 / speedRotate seconds, so a speedRotate of 4 gives 2.5 s. The sign of
    // the angle sets the sense of rotation.
    const float turn = clockwise ? -360.0f : 360.0f;
    engine()
        .tweens()
        .Rotate(pivot, pivot.rotation() + turn, 10.0f / speedRotate, RotateMode::FastBeyond360)
        .SetEase(Ease::Linear)
        .SetLoops(-1, LoopType::Incremental);
}

float ItemController::PathDuration() const {
    // Zero means there is no usable path, and MoveObject refuses to start on it.
    if (wayPoints.empty() || !(SpeedMove() > 0)) return 0;
    float length = 0;
    // A single waypoint is measured from where the object stands now, so this must run before the
    // tween moves it. With more, only the legs between waypoints count: (0,0), (3,4), (3,6) at
    // speed 2 gives (5 + 2) / 2 = 3.5 s.
    if (wayPoints.size() == 1) {
        length = Vec2::Distance(wayPoints[0].XY(), transform().position().XY());
    } else {
        for (size_t i = 1; i < wayPoints.size(); ++i)
            length += Vec2::Distance(wayPoints[i - 1].XY(), wayPoints[i].XY());
    }
    return length / SpeedMove();
}

void ItemController::MoveObject() {
    if (m_TypePin != TYPE_PIN::PIN_MOVE) return;
    // The list is rebuilt from the markers' present positions, so a second call does not append to
    // the first and moving a marker later does not bend the path.
    wayPoints.clear();
    for (const Ref<Transform>& point : posList) {
        if (!point) {
            Log::Error("{}: a waypoint of posList is missing", gameObject().name());
            return;
        }
        wayPoints.push_back(point->position());
    }
    const float duration = PathDuration();
    if (!(duration > 0)) {
        Log::Error("{}: PIN_MOVE needs a waypoint away from the object and a speedMove above 0",
                   gameObject().name());
        return;
    }
    engine()
        .tweens()
        .Path(transform(), wayPoints, duration, PathType::Linear, true)
        .SetEase(Ease::Linear)
        .SetLoops(-1, LoopType::Restart);
}

// ----------------------------------------------------------- spin keeper

void ItemController::Update() {
    // Keeps a spinning pinned body at constant speed: the direction comes from the simulation, the
    // length is rewritten each update. A velocity of (3, 4) with speedRotate 2 becomes (1.2, 1.6).
    if (m_TypePin != TYPE_PIN::PIN || !isRotatePin || !m_rigidbody2D) return;
    // A body at rest stays at rest: Normalized gives zero.
    m_rigidbody2D->SetVelocity(m_rigidbody2D->velocity().Normalized() * speedRotate);
}

// ------------------------------------------------------------- triggers

void ItemController::OnTriggerEnter2D(Collider2D& other) {
    // Once the level is won or lost, a late contact must not change stars or balls any more.
    if (VerdictGiven()) return;
    switch (m_Type_Object) {
        case TYPE_OBJECT::STAR:
            HandleStar(other.gameObject());
            break;
        case TYPE_OBJECT::DIRECTION_BALL:
            HandleDirectionBall(other.gameObject());
            break;
        case TYPE_OBJECT::EXTRA_BALL:
            HandleExtraBall(other.gameObject());
            break;
        default:
            break;
    }
}

void ItemController::HandleStar(GameObject& other) {
    if (other.CompareTag(GameConst::tag_Ball)) {
        PlayStarSound();
        BallController* ball = other.GetComponent<BallController>();
        if (!ball || !ball->isFly) return;
        ball->KeepFlying();
    } else {
        const ItemController* block =
            other.CompareTag(GameConst::tag_Item) ? other.GetComponent<ItemController>() : nullptr;
        if (!block || (block->m_Type_Object != TYPE_OBJECT::BLOCK_PUSH &&
                       block->m_Type_Object != TYPE_OBJECT::BLOCK_IMPASSABLE))
            return;
        PlayStarSound();
    }
    // Without a GameManager the star is still hidden below, but no effect is shown, no event
    // raised and nothing counted.
    GameManager* gm = GameManager::_instance.Get();
    if (gm) {
        if (GameObject* effect = gm->GetPooledObject("StarEffect")) {
            effect->transform().SetPosition(transform().position());
            effect->SetActive(true);
        }
        GameManager::Raise({.kind = GameEvent::Kind::StarCollected,
                            .object = gameObject().name(),
                            .by = other.name()});
        gm->Increase_Number_Star();
    }
    gameObject().SetActive(false);
}

Vec3 ItemController::ArrowDirection() const {
    // A zero vector stands for no arrow. With the object at (2, 1) and the arrow at (2, 3), both
    // at the same depth, the result is (0, 1, 0).
    if (!sprite_arrow) return {};
    return (sprite_arrow->transform().position() - transform().position()).Normalized();
}

void ItemController::HandleDirectionBall(GameObject& other) {
    BallController* ball = FlyingBall(other);
    if (!ball) return;
    // Read before the turn started further down, so the ball leaves along the angle shown when it
    // arrived.
    const Vec3 direction = ArrowDirection();
    // The ball is stopped and centred before the shot, so neither its old course nor its entry
    // point affects the new one.
    if (ball->m_rigidbody2D) ball->m_rigidbody2D->SetVelocity({0, 0});
    other.transform().SetPosition(transform().position());
    ball->Shoot(direction, SpeedMove());
    GameManager::Raise({.kind = GameEvent::Kind::PickupFired,
                        .object = gameObject().name(),
                        .by = other.name(),
                        .detail = "direction"});

    if (!isChangedDirectionWhenBallCollision) return;
    // From index 0 with angles {0, 90}, the first ball moves the index to 1 and turns the object
    // to 90; the second moves it to 2, past the end, and the pick-up disappears.
    ++currentAngleRotate;
    if (currentAngleRotate < static_cast<int>(angleRotate.size())) {
        engine()
            .tweens()
            .Rotate(transform(), angleRotate[static_cast<size_t>(currentAngleRotate)], 0.2f,
                    RotateMode::Fast)
            .SetEase(Ease::InQuint);
    } else {
        gameObject().SetActive(false);
    }
}

void ItemController::HandleExtraBall(GameObject& other) {
    BallController* releaser = FlyingBall(other);
    if (!releaser) return;
    if (circleExtraBall) circleExtraBall->SetEnabled(false);
    // The object stays active while it fades, so this flag makes sure that one showing releases
    // one ball.
    if (extra_ball_hidden) return;
    extra_ball_hidden = true;
    releaser->KeepFlying();
    GameManager::Raise({.kind = GameEvent::Kind::PickupFired,
                        .object = gameObject().name(),
                        .by = other.name(),
                        .detail = "extra_ball"});

    if (GameManager* gm = GameManager::_instance.Get()) {
        if (GameObject* ball = gm->GetPooledObject(GameConst::tag_Ball)) {
            // Placed before it is activated, so the pooled ball does not appear at its previous
            // position.
            ball->transform().SetPosition(transform().position());
            ball->SetActive(true);
            if (BallController* controller = ball->GetComponent<BallController>())
                controller->Shoot(ArrowDirection(), SpeedMove());
        } else {
            Log::Error("{}: the pool has no ball to release", gameObject().name());
        }
    }
    TweenManager& tweens = engine().tweens();
    // The fade ends half a second later, when the object may be gone; the callback therefore holds
    // a Ref and tests it.
    const Ref<GameObject> self(&gameObject());
    if (extra_ball_sprite) {
        Fade(tweens, *extra_ball_sprite, 0, 0.5f).SetEase(Ease::Linear).OnComplete([self] {
            if (self) self->SetActive(false);
        });
    } else {
        gameObject().SetActive(false);
    }
    if (sprite_arrow) Fade(tweens, *sprite_arrow, 0, 0.5f).SetEase(Ease::Linear);
}

// ------------------------------------------------------------ push blocks

void ItemController::CheckPushCollison() {
    if (m_Type_Object != TYPE_OBJECT::BLOCK_PUSH) return;
    // The decision is asked for while the block is still active; hiding it comes last.
    if (GameManager* gm = GameManager::_instance.Get()) gm->CheckBlockPushWinLose();
    gameObject().SetActive(false);
}

}  // namespace kelvadi
