/*
 * Runs one level at a time: loads it, counts balls, targets and stars, and decides the win or
 * loss. Decisions come by two paths: CheckBallWinLose when a ball ends, and the push-block methods
 * when a block stops or leaves, possibly after a two-second wait. Both share numberPushing, which
 * holds decisions back while blocks move, and myStateGame, which makes the first verdict stand.
 * The manager also keeps pools of reusable objects by tag, poses the slingshot for hints and
 * skips, and draws the touch marker. Loading and leaving both put pooled objects back before the
 * level is destroyed.
 */
#include "gameplay/GameManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "data/DataHint.h"
#include "data/GameConst.h"
#include "data/UserEmpty.h"
#include "data/UtilsGame.h"
#include "frontend/HomeManager.h"
#include "frontend/RootManager.h"
#include "frontend/SoundManager.h"
#include "gameplay/LevelInfor.h"
#include "gameplay/ProjectileDragging.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/engine/Engine.h"
#include "platform/resources/Resources.h"

namespace kelvadi {

using namespace engine;

// ------------------------------------------------------------------- pool

void GameManager::Awake() {
    // Raise is static and finds the manager through this reference, so events raised before this
    // line reach no listener.
    _instance = this;
    if (objMouseClick) objMouseClick->SetActive(false);
    for (const ObjectPool& item : items) {
        if (!item.objectToPool) {
            Log::Error("GameManager: pool \"{}\" has no template", item.name);
            continue;
        }
        for (int i = 0; i < item.amountToPool; ++i) AddMoreObjectPooling(*item.objectToPool);
    }
}

// The copy starts inactive under the manager and joins the queue of its tag, not of its pool's
// name: two pool entries whose templates share a tag share one queue.
void GameManager::AddMoreObjectPooling(const GameObject& obj) {
    GameObject& copy = engine().Instantiate(obj, {.parent = &transform(), .startInactive = true});
    objPools[obj.tag()].push_back(&copy);
}

// Makes an inactive, parentless instance from the first expandable pool entry with this tag. The
// instance is in no queue yet; GetPooledObject puts it there. Null means that no entry with this
// tag may grow.
GameObject* GameManager::CreateObjectByTag(std::string_view tag) {
    for (const ObjectPool& item : items) {
        if (item.shouldExpand && item.objectToPool && item.objectToPool->CompareTag(tag))
            return &engine().Instantiate(*item.objectToPool,
                                         {.parent = nullptr, .startInactive = true});
    }
    return nullptr;
}

// Hands out an inactive object, or null for an unknown tag, an empty queue or a pool that may not
// grow. The queue works as a ring: the head is handed out and moves behind the others, so with A,
// B, C the order after one call is B, C, A. Only the head is tested, and an active head counts as
// the pool being used up.
GameObject* GameManager::GetPooledObject(std::string_view tag) {
    auto it = objPools.find(tag);
    if (it == objPools.end()) return nullptr;
    auto& queue = it->second;
    // Instances destroyed from outside (never by the game's rules) drop out.
    queue.DropDestroyedAtHead();
    if (queue.empty()) return nullptr;
    GameObject* head = queue.front().Get();
    if (head->activeSelf()) {
        GameObject* obj = CreateObjectByTag(tag);
        if (!obj) return nullptr;
        // Growth adds two objects: a spare copy and the one returned. The tag already has its
        // queue, so this call adds no map entry and the queue reference stays valid.
        AddMoreObjectPooling(*obj);
        obj->transform().SetParent(&transform(), false);
        queue.push_back(obj);
        return obj;
    }
    queue.Rotate();
    return head;
}

// Objects are switched off but stay in their queues. A ball put back this way does not go through
// its EndFlight, so it raises no BallEnded event and asks for no decision.
void GameManager::ReturnAllPooled() {
    for (auto& [tag, queue] : objPools)
        queue.ForEach([](const Ref<GameObject>& r) {
            if (r && r->activeSelf()) r->SetActive(false);
        });
}

// ---------------------------------------------------------------- loading

void GameManager::OnEnable() {
    // The load does not reset the push counters, so they are cleared here first. A leftover
    // numberPushing would make CheckBallWinLose return without deciding.
    numberPushing = 0;
    totalNumberPushOjbect = 0;
    Load_Level_Select();
}

void GameManager::OnDisable() {
    // Deactivation has already stopped the wait along with the object's other routines; only the
    // stale handle is left to drop.
    corountine = {};
}

// Replaces the current level with the one in UserEmpty::levelSelect. The target count is reset
// before the new level is instantiated, and Reset_All_Game reads the total afterwards, so the old
// level's targets do not count in the new one. On failure the state is None and no level is held.
void GameManager::Load_Level_Select() {
    myStateGame = StateGame::Start;
    LevelInfor::Reset_Number_Object();
    // Balls, dots and effects of the previous level go back first: a ball
    // still flying would otherwise outlive its level and block every decision.
    if (projectile) projectile->DestroyBall();
    ReturnAllPooled();
    if (obj_Level) engine().DestroyImmediate(*obj_Level);
    obj_Level = nullptr;
    m_levelController = nullptr;
    projectile = nullptr;

    // Level 7, for example, loads from Levels/Level_7.
    const std::string path = fmt::format("Levels/Level_{}", UserEmpty::levelSelect);
    Resources* resources = engine().resources();
    engine::LoadErrors problems;
    const GameObject* level = nullptr;
    if (!resources) {
        problems.push_back({path, "", "no resources to load it from"});
    } else if (auto loaded = resources->LoadTemplate(path); !loaded) {
        // The resources check the level's rules too, naming the file as the
        // player gave it (--level-file).
        problems = loaded.errors();
    } else {
        level = *loaded;
    }
    if (!problems.empty()) {
        // The game stays playable: the hub says so and offers the way back.
        myStateGame = StateGame::None;
        // Only the first problem is logged and kept in loadProblem.
        const std::string reason = problems.front().ToString();
        Log::Error("level {} cannot be played: {}", UserEmpty::levelSelect, reason);
        loadProblem = reason;
        if (HomeManager* home = HomeManager::InstanceHome.Get())
            home->ShowLevelProblem(
                fmt::format("Level {} could not be loaded", UserEmpty::levelSelect));
        // With m_levelController null, GetBall reports no balls left and CheckBallWinLose makes no
        // decision.
        return;
    }
    GameObject& instance = engine().Instantiate(*level);
    instance.SetName(fmt::format("Level_{}(Clone)", UserEmpty::levelSelect));
    obj_Level = &instance;

    m_levelController = instance.GetComponent<LevelController>();
    if (m_levelController && m_levelController->canvasTou)
        m_levelController->canvasTou->SetActive(true);
    projectile = instance.GetComponentInChildren<ProjectileDragging>(true);
    // Both parts are required: the controller gives the ball count and the slingshot supplies the
    // balls. An instance lacking either is destroyed at once and the references into it are
    // cleared.
    if (!m_levelController || !projectile) {
        myStateGame = StateGame::None;
        // resources cannot be null here, because a null one was recorded as a problem and returned
        // above.
        loadProblem = resources->LabelOf(path) +
                      ": the level needs a LevelController on its root and a ProjectileDragging";
        Log::Error("{}", loadProblem);
        engine().DestroyImmediate(instance);
        obj_Level = nullptr;
        m_levelController = nullptr;
        projectile = nullptr;
        if (HomeManager* home = HomeManager::InstanceHome.Get())
            home->ShowLevelProblem(
                fmt::format("Level {} could not be loaded", UserEmpty::levelSelect));
        return;
    }
    loadProblem.clear();
    // Runs after the level is instantiated and m_levelController is set, since the hub is shown
    // this level's target total and ball count.
    Reset_All_Game();
    HomeManager* home = HomeManager::InstanceHome.Get();
    if (home) {
        home->setTarget(*m_levelController);
        home->showBottomPlay(!m_levelController->isHint);
        const int number = UserEmpty::levelSelect;
        // The icon appears only while the wheel level's bonus has not been taken, the same two
        // tests WinRouting makes before opening the wheel.
        home->ShowWheelIcon(IsWheelLevel(number) && !UtilsGame::IsCheckedBonusLevel(number));
    }
}

// Clears the per-level counts and shows them in the hub. The push counters are not among them;
// OnEnable and ReplayGame clear those.
void GameManager::Reset_All_Game() {
    numberBall_Current = 0;
    numberObject_Destroy = 0;
    numberStar_Current = 0;
    if (HomeManager* home = HomeManager::InstanceHome.Get()) {
        home->UpdateTagert(0, LevelInfor::GetNumberObject());
        home->UpdateZuna(0, m_levelController ? m_levelController->numberBall : 0);
    }
}

bool GameManager::IsWheelLevel(int level) {
    // True for 5, 10, 20, 40, 60 and so on; 15 and 30 are not wheel levels.
    return level == 5 || level == 10 || level == 20 || (level > 20 && level % 20 == 0);
}

// --------------------------------------------------------------- counting

bool GameManager::GetBall() const {
    // numberBall_Current counts balls used, so a level with 3 balls gives true at 0, 1 and 2 and
    // false at 3. Unlike the slingshot's own GetBall, this only asks and loads nothing.
    return m_levelController && numberBall_Current < m_levelController->numberBall;
}

void GameManager::Increase_Number_Ball() {
    ++numberBall_Current;
    if (HomeManager* home = HomeManager::InstanceHome.Get())
        home->UpdateZuna(numberBall_Current, m_levelController ? m_levelController->numberBall : 0);
}

void GameManager::Increase_Number_Object() {
    // Counted before the hub is looked up, so targets add up towards the win even without a hub.
    ++numberObject_Destroy;
    HomeManager* home = HomeManager::InstanceHome.Get();
    if (!home) return;
    const int total = LevelInfor::GetNumberObject();
    home->UpdateTagert(numberObject_Destroy, total);
    // The last target's break plays in slow motion.
    if (numberObject_Destroy == total) home->ShowEffectSlow();
}

void GameManager::Increase_Number_Star() {
    // Stars taken after the verdict are ignored, because KeepWin has already booked the count by
    // then.
    if (myStateGame != StateGame::Win && myStateGame != StateGame::Lose) ++numberStar_Current;
}

bool GameManager::CheckCompleteTarget() const {
    // A level without targets is complete from the start, as 0 >= 0, and is won at the first
    // decision.
    return numberObject_Destroy >= LevelInfor::GetNumberObject();
}

int GameManager::CountActiveBalls() const {
    // A ball that is just ending still counts here: its EndFlight calls CheckBallWinLose before
    // deactivating it. That is why the ball path compares with 1, while the push path compares
    // with 0.
    return engine().CountActiveWithTag(GameConst::tag_Ball);
}

// -------------------------------------------------------------- decisions

void GameManager::CancelPushWait() {
    if (corountine) StopCoroutine(corountine);
    corountine = {};
}

// Calls the listener directly, before the raiser goes on, and does nothing without a manager or a
// listener. The event carries string views, so a listener that keeps a text must copy it.
void GameManager::Raise(const GameEvent& event) {
    if (GameManager* gm = _instance.Get(); gm && gm->eventSink) gm->eventSink->OnGameEvent(event);
}

void GameManager::DecideLose() {
    CancelPushWait();
    if (SoundManager* sound = SoundManager::Instance.Get()) sound->PlaySound(SoundManager::LOSE);
    // The state changes before the listener and the hub are told, so a decision requested from
    // inside either finds the verdict already given.
    myStateGame = StateGame::Lose;
    Raise({.kind = GameEvent::Kind::Verdict, .detail = "lose"});
    if (HomeManager* home = HomeManager::InstanceHome.Get()) home->Lose_Scene();
}

// Leads on to the lucky wheel or the results. The wheel is tried only on a wheel level whose bonus
// is still open; if OpenLuckyWheel returns false, the results are shown instead.
void GameManager::WinRouting() {
    HomeManager* home = HomeManager::InstanceHome.Get();
    if (!home) return;
    const int level = UserEmpty::levelSelect;
    if (!UtilsGame::IsCheckedBonusLevel(level) && IsWheelLevel(level) && home->OpenLuckyWheel())
        return;
    home->Win_Scene();
}

void GameManager::KeepWin(int level) {
    // The results screen books the win once its panel has slid in, and on a
    // wheel level only after the wheel: a game closed or killed before then
    // would lose the level's stars and the next level. They are kept the
    // moment the win is decided; the results' own booking then finds
    // nothing new (a star pays once) and goes on with its report and event.
    UtilsGame::ApplyWinResult(level, std::clamp(numberStar_Current, 0, 3));
    // The hub's stars and score are refreshed after the booking, so they take in what this win
    // added.
    if (HomeManager* home = HomeManager::InstanceHome.Get()) {
        home->UpdateStar();
        home->UpdateScore();
    }
}

void GameManager::DecideWin(bool fromPushPath) {
    CancelPushWait();
    myStateGame = StateGame::Win;
    Raise({.kind = GameEvent::Kind::Verdict, .detail = "win"});
    if (SoundManager* sound = SoundManager::Instance.Get()) sound->PlaySound(SoundManager::WINNER);
    const int level = UserEmpty::levelSelect;
    // Booked before the rating prompt and the wheel, since either can return before the results
    // are shown.
    KeepWin(level);
    // The rating prompt belongs to the push-block path only.
    if (fromPushPath && !UtilsGame::IsRate() && (level == 15 || level % 45 == 0)) {
        // Asked on levels 15, 45, 90, 135 and so on while the game is unrated. If the dialog
        // opens, this method ends without calling WinRouting; if not, the win continues as usual.
        if (HomeManager* home = HomeManager::InstanceHome.Get(); home && home->ShowRatingDialog())
            return;
    }
    WinRouting();
}

// Decides after a ball ends: complete targets win, otherwise a remaining ball is loaded, otherwise
// the last ball's end loses. Nothing is decided while a block moves; the block's own end asks
// again. If two balls are out and none are left to load, the first to end sees a count of 2 and
// does nothing, and the second sees 1 and loses.
void GameManager::CheckBallWinLose() {
    if (myStateGame == StateGame::Win || myStateGame == StateGame::Lose || numberPushing != 0)
        return;
    if (!m_levelController) return;  // no level in play
    if (CheckCompleteTarget()) {
        DecideWin(false);
        return;
    }
    if (GetBall()) {
        if (projectile && !projectile->isBallCanSpawn && CountActiveBalls() <= 1)
            projectile->GetBall();
        return;
    }
    if (CountActiveBalls() <= 1) DecideLose();
}

// Takes a block out of both the moving count and the total. If it was the last one moving and no
// others remain, the decision comes at once. If others remain, it waits: with one block moving out
// of two, the counts go to 0 and 1 and the two-second wait starts.
void GameManager::CheckBlockPushWinLose() {
    Log::Debug("Here");
    numberPushing = std::max(0, numberPushing - 1);
    totalNumberPushOjbect = std::max(0, totalNumberPushOjbect - 1);
    if (numberPushing == 0) {
        CancelPushWait();
        if (totalNumberPushOjbect == 0) {
            CheckWinLoseCondition();
        } else {
            corountine = StartCoroutine(WaitPushingObject());
        }
    }
    // Checks the state again because CheckWinLoseCondition may have just given the verdict, and a
    // finished level must not get another ball.
    if (GetBall() && projectile && !projectile->isBallCanSpawn && CountActiveBalls() <= 1 &&
        myStateGame != StateGame::Win && myStateGame != StateGame::Lose)
        projectile->GetBall();
}

Routine GameManager::WaitPushingObject() {
    co_await WaitForSeconds{2};
    // The handle is cleared before deciding, because DecideWin and DecideLose call CancelPushWait,
    // which would otherwise stop the routine it is running in.
    corountine = {};
    CheckWinLoseCondition();
}

// The push path's decision. A win here passes true to DecideWin, which allows the rating prompt. A
// loss needs every ball used and none active.
void GameManager::CheckWinLoseCondition() {
    // A verdict already given stands; a ball still in play decides a loss
    // itself when it ends.
    if (myStateGame == StateGame::Win || myStateGame == StateGame::Lose) return;
    if (CheckCompleteTarget()) {
        DecideWin(true);
        return;
    }
    if (m_levelController && numberBall_Current == m_levelController->numberBall &&
        CountActiveBalls() == 0)
        DecideLose();
}

// Each start must be matched by one PushBlockSettled or CheckBlockPushWinLose call. An unmatched
// start keeps numberPushing above zero and CheckBallWinLose holding back.
void GameManager::PushBlockStarted() {
    ++numberPushing;
    CancelPushWait();  // a block moving again holds the decision back
}

// A block at rest is still in the level, so unlike CheckBlockPushWinLose this leaves
// totalNumberPushOjbect alone. A call with no block counted as moving is ignored, which keeps the
// count from going negative.
void GameManager::PushBlockSettled() {
    if (numberPushing <= 0) return;
    --numberPushing;
    if (numberPushing == 0 && myStateGame == StateGame::Start) {
        // The ball path decides again: a ball that ended while the block
        // moved is no longer in play.
        if (CountActiveBalls() == 0 && !(projectile && projectile->isBallCanSpawn))
            CheckBallWinLose();
    }
}

// --------------------------------------------------------- hint and skip

const HintLevel* GameManager::CurrentHint() const {
    // A non-null result has at least one angle, so ShowHint and ShowSKip can read ZRotote[0]
    // without a check. The pointer refers to the root's hint data, not to a copy.
    RootManager* root = RootManager::InstanceRoot.Get();
    const HintLevel* hint = root ? root->dataHint.ForLevel(UserEmpty::levelSelect) : nullptr;
    if (!hint || hint->ZRotote.empty()) {
        Log::Error("no hint data for level {}", UserEmpty::levelSelect);
        return nullptr;
    }
    return hint;
}

void GameManager::ShowHint(bool istutorial) {
    if (!isUseHint) return;
    // Each Hint call allows one showing. The flag is cleared before the hint is looked up, so a
    // level without hint data uses it up too.
    isUseHint = false;
    const HintLevel* hint = CurrentHint();
    if (!hint || !projectile) return;
    const float angle = hint->ZRotote[0];
    // The holder turns to the hint's angle and the ball goes to the spring, so the slingshot and
    // the hint picture point the same way.
    if (Transform* holder = projectile->Holder()) holder->SetRotation(angle);
    if (projectile->objBall && projectile->m_spring)
        projectile->objBall->transform().SetPosition(projectile->m_spring->position());
    if (objHint) {
        if (istutorial) {
            objHint->transform().SetPosition({0, -2, 0});
        } else if (projectile->m_spring) {
            objHint->transform().SetPosition(projectile->m_spring->position());
        }
        objHint->transform().SetRotation(angle);
        objHint->SetActive(true);
    }
}

void GameManager::hideHint() {
    if (!objHint) return;
    objHint->transform().SetLocalPosition({0, 0, 0});
    objHint->SetActive(false);
}

// Poses the slingshot as ShowHint does, then calls SetPosDrag with the holder already turned and
// the ball in place. Like the hint, it works once per request.
void GameManager::ShowSKip() {
    if (!isUseSkip) return;
    isUseSkip = false;
    if (objOverLayCanvas) objOverLayCanvas->SetActive(true);
    const HintLevel* hint = CurrentHint();
    if (!hint || !projectile) return;
    const float angle = hint->ZRotote[0];
    if (Transform* holder = projectile->Holder()) holder->SetRotation(angle);
    if (projectile->objBall && projectile->m_spring)
        projectile->objBall->transform().SetPosition(projectile->m_spring->position());
    projectile->SetPosDrag();
    if (m_levelController && m_levelController->canvasTou)
        m_levelController->canvasTou->SetActive(false);
}

void GameManager::Hint() {
    if (HomeManager* home = HomeManager::InstanceHome.Get()) home->ReloadLevel();
    // Raised after ReloadLevel returns, so the request waits for the next ShowHint call after
    // that.
    isUseHint = true;
}

void GameManager::Skip() {
    if (HomeManager* home = HomeManager::InstanceHome.Get()) home->ReloadLevel();
    isUseSkip = true;
}

// ------------------------------------------------------------ touch marker

void GameManager::ActiveMouseClick(Vec2 pos) {
    if (objMouseClick) {
        objMouseClick->transform().SetPosition({pos.x, pos.y, 0});
        objMouseClick->SetActive(true);
    }
    if (lineRender) lineRender->gameObject().SetActive(true);
}

// Draws the drag line from the start towards the finger, at most 2 units long. From (0, 0) to (3,
// 4) the distance 5 is cut to 2, which puts the tip at (1.2, 1.6).
void GameManager::MoveMouseClick(Vec3 startPos, Vec3 endPos) {
    const Vec2 start = startPos.XY();
    const float d = Mathf::Clamp(Vec2::Distance(start, endPos.XY()), 0, 2);
    const Vec2 tip = start + (endPos.XY() - start).Normalized() * d;
    if (lineRender) {
        lineRender->startWidth = 0.08f;
        lineRender->endWidth = 0.08f;
        lineRender->SetPositionCount(2);
        lineRender->SetPosition(0, {start.x, start.y, 0});
        lineRender->SetPosition(1, {tip.x, tip.y, 0});
    }
    if (objMouseClick)
        objMouseClick->transform().SetLocalRotation(AngleBetweenVector2(start, tip) + 90);
}

void GameManager::DeactiveMouseClick() {
    if (objMouseClick) objMouseClick->SetActive(false);
    if (lineRender) lineRender->gameObject().SetActive(false);
}

// Vec2::Angle gives no direction, so the sign comes from whether the second point lies lower:
// straight up gives 90, straight down -90.
float GameManager::AngleBetweenVector2(Vec2 vec1, Vec2 vec2) {
    const Vec2 diff = vec2 - vec1;
    const float sign = vec2.y < vec1.y ? -1.0f : 1.0f;
    return Vec2::Angle(Vec2::Right(), diff) * sign;
}

// ------------------------------------------------------------ state codes

void GameManager::setStateGame(int value) {
    // The codes are mapped case by case, so they do not depend on the enum's order. An unknown
    // code keeps the current state.
    switch (value) {
        case 0:
            myStateGame = StateGame::None;
            break;
        case 1:
            myStateGame = StateGame::Start;
            break;
        case 2:
            myStateGame = StateGame::Pause;
            break;
        case 3:
            myStateGame = StateGame::Lose;
            break;
        case 4:
            myStateGame = StateGame::Win;
            break;
        default:
            break;
    }
    if (!m_levelController) return;
    // None and Start switch the level object on, which also ends a pause; Win and Lose leave it as
    // it is.
    if (myStateGame == StateGame::None || myStateGame == StateGame::Start) {
        m_levelController->gameObject().SetActive(true);
    } else if (myStateGame == StateGame::Pause) {
        m_levelController->gameObject().SetActive(false);
    }
}

// ---------------------------------------------------------------- leaving

void GameManager::DestroyLevel() {
    ReleaseLevel(/*immediately=*/true);
}

void GameManager::DestroyLevelAtEndOfFrame() {
    ReleaseLevel(/*immediately=*/false);
}

// Shared by both ways of leaving. The references are cleared at once even when the object lasts
// until the end of the frame, so the manager no longer reaches into a level that is going away.
// myStateGame is left unchanged.
void GameManager::ReleaseLevel(bool immediately) {
    LevelInfor::Reset_Number_Object();
    // The slingshot's ball goes back before the slingshot goes.
    if (projectile) projectile->DestroyBall();
    ReturnAllPooled();
    if (obj_Level) {
        if (immediately) {
            engine().DestroyImmediate(*obj_Level);
        } else {
            engine().Destroy(*obj_Level);
        }
    }
    obj_Level = nullptr;
    m_levelController = nullptr;
    projectile = nullptr;
    CancelPushWait();
}

void GameManager::ReplayGame() {
    HomeManager* home = HomeManager::InstanceHome.Get();
    if (!home) return;
    // The hub holds this callback and may run it after the manager is gone, so it captures a Ref
    // and tests it instead of using a bare this.
    const Ref<GameManager> self(this);
    home->CloseResults([self] {
        if (!self) return;
        // The same reset as in OnEnable, needed because the manager stays enabled through a
        // replay.
        self->numberPushing = 0;
        self->totalNumberPushOjbect = 0;
        self->Load_Level_Select();
    });
}

}  // namespace kelvadi
