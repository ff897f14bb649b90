/*
 * Turns a touch into a shot and loads the ball for the next one. GetBall keeps the loaded ball in
 * ballController; a press arms the shot with shootBall, the pouch is pulled away from the rest
 * point, and a release lets Launch fire along the line from pouch to aim point. Launch then drops
 * ballController, so nothing here moves the ball in flight. SetPosDrag plays the same shot without
 * a finger and signals its release through isUsingSkip.
 */
#include "gameplay/ProjectileDragging.h"

#include "data/DataHint.h"
#include "data/GameConst.h"
#include "data/UtilsGame.h"
#include "frontend/RootManager.h"
#include "frontend/SoundManager.h"
#include "gameplay/GameManager.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UiActions.h"

namespace kelvadi {

using namespace engine;

Transform* ProjectileDragging::Holder() const {
    return transform().parent();
}

void ProjectileDragging::Awake() {
    isLockDownTouch = false;
    timeStartLevel = 0;
    // The last picture of the list is never chosen (the engine's integer
    // range excludes its upper bound).
    if (sprDraging && !sprTextureDrags.empty()) {
        const int count = static_cast<int>(sprTextureDrags.size());
        const int i = Random::Range(0, count - 1);
        sprDraging->sprite = sprTextureDrags[static_cast<size_t>(std::max(0, i))];
    }
}

void ProjectileDragging::Start() {
    LineRendererUpdate();
    if (m_linerender && parrentTrn)
        m_linerender->transform().SetLocalPosition(-parrentTrn->localPosition());
    GetBall();
}

Vec3 ProjectileDragging::ScreenToWorld(Vec2 screen) const {
    const Camera* camera = engine().mainCamera();
    return camera ? camera->ScreenToWorldPoint(screen) : Vec3{screen.x, screen.y, 0};
}

Vec3 ProjectileDragging::PointerWorld() const {
    // In the frame of a release the finger is where it came up: a hover
    // after it must not move the pouch before the launch.
    const Input& input = engine().input();
    return ScreenToWorld(input.GetPointerUp() ? input.pointerUpPosition()
                                              : input.pointerPosition());
}

bool ProjectileDragging::IsPointerOverUIObject() const {
    EventSystem* events = EventSystem::Find(engine());
    return events && events->IsPointerOverGameObject();
}

bool ProjectileDragging::PressLandedOnUi() const {
    EventSystem* events = EventSystem::Find(engine());
    return events && events->IsPointerCapturedByUi();
}

void ProjectileDragging::GetBall() {
    GameManager* gm = GameManager::_instance.Get();
    if (!gm) return;
    // A refusal from the manager ends the load only while a ball is still held; an empty slingshot
    // goes on to ask the pool.
    if (!gm->GetBall() && ballController) return;
    if (m_linerender && RootManager::InstanceRoot && RootManager::InstanceRoot->isShowLine)
        m_linerender->SetEnabled(true);
    // Launch hides the rest point once the pouch is back, so each load shows it again.
    if (parrentTrn) parrentTrn->gameObject().SetActive(true);
    isBallCanSpawn = true;
    if (catapultLineFront) catapultLineFront->SetEnabled(true);
    if (catapultLineBack) catapultLineBack->SetEnabled(true);

    GameObject* ball = gm->GetPooledObject(GameConst::tag_Ball);
    if (!ball) {
        Log::Error("slingshot: the pool has no ball to give");
        // Update calls Launch only while this is set, so a dry pool cannot lead to a shot.
        isBallCanSpawn = false;
        return;
    }
    objBall = ball;
    ballController = ball->GetComponent<BallController>();
    ball->SetActive(true);
    const Vec3 p = transform().position();
    ball->transform().SetPosition({p.x, p.y, 0});
    // A skip's overlay keeps the player's hands off its automatic shot; once
    // the next ball is loaded that shot is over and the player plays on.
    if (gm->objOverLayCanvas && gm->objOverLayCanvas->activeSelf())
        gm->objOverLayCanvas->SetActive(false);
    GameManager::Raise({.kind = GameEvent::Kind::BallLoaded, .object = ball->name()});
    gm->ShowHint(false);
    gm->ShowSKip();
}

void ProjectileDragging::DestroyBall() {
    // The pool keeps the ball, so it is switched off for reuse, not destroyed. objBall still
    // refers to it after Launch has cleared ballController.
    if (objBall) objBall->SetActive(false);
}

void ProjectileDragging::Update() {
    GameManager* gm = GameManager::_instance.Get();
    const Input& input = engine().input();
    // 1. time to the first release, for the log
    if (!fisrtShoot) timeStartLevel += engine().time().deltaTime;

    // 2. touch-down on the playfield. The press is taken where it went
    // down: in a fast drag the finger has moved on before the frame begins.
    if (input.GetPointerDown() && !PressLandedOnUi() && !isLockDownTouch && ballController) {
        // Held until the release, so a second press cannot move the drag's starting point midway.
        isLockDownTouch = true;
        startPosDrag = ScreenToWorld(input.pointerDownPosition());
        if (gm) gm->ActiveMouseClick(startPosDrag.XY());
        clickedOn = true;
        shootBall = true;
        if (m_linerender) m_linerender->SetPositionCount(2);
    }

    // 3. preview, then the pouch follows the finger
    DrawProjectileLine();

    // 4. bands
    if (ballController) {
        LineRendererUpdate();
    } else {
        if (catapultLineFront) catapultLineFront->SetEnabled(false);
        if (catapultLineBack) catapultLineBack->SetEnabled(false);
    }

    // 5. launch: a release fires an armed shot wherever the touch began
    if ((input.GetPointerUp() || isUsingSkip) && isBallCanSpawn && shootBall) Launch();

    // 6. held
    if (input.GetPointer() && gm) gm->MoveMouseClick(startPosDrag, PointerWorld());

    // 7. end of touch
    if (input.GetPointerUp() && isLockDownTouch) {
        isLockDownTouch = false;
        if (gm) gm->DeactiveMouseClick();
        if (!fisrtShoot) {
            fisrtShoot = true;
            Log::Debug("TIME SAVE:{}", timeStartLevel);
        }
        if (gm && gm->objHint && gm->objHint->activeSelf()) {
            gm->objHint->SetActive(false);
            DisableTutLevel1();
        }
        clickedOn = false;
        if (m_linerender) m_linerender->SetPositionCount(0);
    }
}

void ProjectileDragging::Launch() {
    if (!catapultCenter) return;
    const Vec3 pouch = transform().position();
    const Vec3 aim = catapultCenter->transform().position();
    const Vec2 dir = aim.XY() - pouch.XY();
    // A release with no pull at all has no direction: the shot is refused
    // and the ball stays loaded for the next try.
    if (dir.SqrMagnitude() < 1e-12f) {
        shootBall = false;
        isUsingSkip = false;
        return;
    }
    // Cleared before the shot goes out, so one release fires once; isBallCanSpawn stays down until
    // GetBall loads again.
    shootBall = false;
    isUsingSkip = false;
    isBallCanSpawn = false;
    // A pull of 0.1 counts as 0.3, so with speed 10 the ball is shot at 3; a pull of 0.8 gives 8.
    // The lower bound also keeps the division below away from zero.
    const float power = Mathf::Clamp(Vec2::Distance(pouch.XY(), aim.XY()), 0.3f, 5.0f);
    GameManager* gm = GameManager::_instance.Get();
    if (ballController) {
        SoundManager* sound = SoundManager::Instance.Get();
        if (sound && sound->isSoundON()) sound->PlaySound(SoundManager::SHOT);
        const Vec2 d = dir.Normalized();
        ballController->Shoot({d.x, d.y, 0}, power * speed);
        GameManager::Raise(
            {.kind = GameEvent::Kind::BallLaunched, .object = ballController->gameObject().name()});
        // Done after the event, which still needs the ball's name. From here Update hides the
        // bands and Dragging leaves the ball alone.
        ballController = nullptr;
    }
    if (gm) gm->Increase_Number_Ball();

    TweenManager& tweens = engine().tweens();
    const Ref<ProjectileDragging> self(this);
    m_sequence = tweens.CreateSequence();
    // The pouch returns faster after a harder pull: 0.05 seconds at power 1, 0.01 at power 5.
    m_sequence.Append(tweens.Move(transform(), aim, (1.0f / power) * 0.05f));
    // The slingshot may be destroyed before the tween ends, so the callback tests its Ref first.
    m_sequence.OnComplete([self] {
        if (self && self->parrentTrn) self->parrentTrn->gameObject().SetActive(false);
    });
}

void ProjectileDragging::Dragging() {
    // lockDraging is set while SetPosDrag moves the pouch, so the finger cannot fight the
    // automatic pull.
    if (lockDraging || !parrentTrn) return;
    const Vec3 m = PointerWorld();
    if (m == startPosDrag) return;
    Transform* holder = Holder();
    const Vec2 v = parrentTrn->TransformVector((m - startPosDrag).XY());
    // The holder's up points against the drag: with an unrotated rest point, a drag of (0, -2)
    // turns it to (0, 1), and the pouch ends 1 below the rest point because the pull is capped at
    // 1. The turn must come before up is read below.
    if (holder) holder->SetUp({-v.x, -v.y});
    // The last shot may still be carrying the pouch back; left running, it would pull against the
    // finger and then hide the rest point.
    m_sequence.Pause();
    const float pull = std::min(Vec2::Distance(startPosDrag.XY(), m.XY()), 1.0f);
    const Vec2 up = holder ? holder->up() : Vec2::Up();
    const Vec2 rest = parrentTrn->position().XY();
    const Vec2 pouch = rest - up * pull;
    transform().SetPosition({pouch.x, pouch.y, 0});
    if (ballController) ballController->transform().SetPosition({pouch.x, pouch.y, 0});
}

void ProjectileDragging::LineRendererSetup() {
    for (LineRenderer* band : {catapultLineFront.Get(), catapultLineBack.Get()}) {
        if (!band) continue;
        const Vec3 tip = band->transform().position();
        if (band->positionCount() < 2) band->SetPositionCount(2);
        band->SetPosition(0, {tip.x, tip.y, 0});
    }
}

void ProjectileDragging::LineRendererUpdate() {
    LineRendererSetup();
    if (catapultLineFront && spring_1) catapultLineFront->SetPosition(1, spring_1->position());
    if (catapultLineBack && spring_2) catapultLineBack->SetPosition(1, spring_2->position());
}

// Arms the shot as a press does but leaves isLockDownTouch alone, so Update's end of touch does
// not run on its account; GetMouseUp clears up instead.
void ProjectileDragging::GetMouseDown() {
    clickedOn = true;
    shootBall = true;
    if (m_linerender) m_linerender->SetPositionCount(2);
}

// Leaves shootBall set, because the automatic shot is still to be fired by Update.
void ProjectileDragging::GetMouseUp() {
    if (GameManager* gm = GameManager::_instance.Get(); gm && gm->objHint)
        gm->objHint->SetActive(false);
    clickedOn = false;
    if (m_linerender) m_linerender->SetPositionCount(0);
}

void ProjectileDragging::SetPosDrag(float pull) {
    lockDraging = true;
    m_sequence.Pause();
    GetMouseDown();

    Transform* holder = Holder();
    Transform* holderParent = holder ? holder->parent() : nullptr;
    const Vec2 up = transform().up();
    // With up at (0, 1) and a pull of 0.8 this is (0, -0.8), read as a point in the frame of the
    // holder's parent.
    const Vec2 local = -up * pull;
    const Vec2 world = holderParent ? holderParent->TransformPoint(local) : local;
    const Vec3 target{world.x, world.y, 0};

    const float duration = AutomaticPullDuration();
    TweenManager& tweens = engine().tweens();
    const Ref<ProjectileDragging> self(this);
    tweens.Move(transform(), target, duration)
        .OnUpdate([self] {
            if (self) self->LineRendererUpdate();
        })
        .OnComplete([self] {
            if (self) self->ReleaseAfterAutomaticPull();
        });
    if (ballController) {
        Transform& ball = ballController->transform();
        ball.SetPosition(transform().position());
        tweens.Move(ball, target, duration);
    }
}

float ProjectileDragging::AutomaticPullDuration() const {
    // Only a positive timeStart is used; no manager, no hint record or a zero time gives half a
    // second.
    if (const GameManager* gm = GameManager::_instance.Get())
        if (const HintLevel* hint = gm->CurrentHint(); hint && hint->timeStart > 0)
            return hint->timeStart;
    return 0.5f;
}

void ProjectileDragging::ReleaseAfterAutomaticPull() {
    TweenManager& tweens = engine().tweens();
    if (catapultCenter) {
        const Vec3 aim = catapultCenter->transform().position();
        const float d = Vec2::Distance(transform().position().XY(), aim.XY());
        m_sequence = tweens.CreateSequence();
        // Distances under 1 count as 1, so the return never takes more than 0.2 seconds; from 2
        // units it takes 0.1.
        m_sequence.Append(tweens.Move(transform(), aim, 0.2f / std::max(d, 1.0f)));
    }
    GetMouseUp();
    // Stands in for the lifted finger: the next Update sees it, finds shootBall still set and
    // calls Launch, provided isBallCanSpawn is set.
    isUsingSkip = true;
    lockDraging = false;
}

void ProjectileDragging::DisableTutLevel1() {
    // The drag tutorial of the first levels ends with the first release. It
    // is level content, which gameplay does not see: it answers by name.
    if (UtilsGame::GetLevelAllUnlocked() > 2) return;
    // A level without the tutorial may have no such action, so it is looked for before it is
    // invoked.
    UiActions* actions = UiActions::Of(*this);
    if (actions && actions->Has("EndTut")) actions->Invoke("EndTut");
}

}  // namespace kelvadi
