#pragma once
// The play controller: owns the object pool, loads the selected level when
// switched on, counts balls, targets and stars, and decides win and loss when
// play reports an event. One per main scene, reached as _instance.
//
// Sections of GameManager.cpp: pool, loading, counting, decisions, hint and
// skip, touch marker, state codes, leaving.
#include <map>
#include <string>
#include <vector>

#include "gameplay/GameEvent.h"
#include "gameplay/LevelController.h"
#include "gameplay/ObjectPool.h"
#include "gameplay/PoolQueue.h"
#include "gameplay/StateGame.h"
#include "platform/core/Component.h"
#include "platform/render/LineRenderer.h"

namespace kelvadi {

class ProjectileDragging;
struct HintLevel;

class GameManager final : public engine::Component {
    KV_COMPONENT(GameManager)

  public:
    static inline engine::Ref<GameManager> _instance;

    std::vector<ObjectPool> items;
    std::map<std::string, PoolQueue, std::less<>> objPools;
    StateGame myStateGame = StateGame::None;
    engine::Ref<LevelController> m_levelController;
    int numberBall_Current = 0;
    int numberObject_Destroy = 0;
    int numberStar_Current = 0;
    engine::Ref<engine::GameObject> obj_Level;
    engine::Ref<ProjectileDragging> projectile;
    engine::Ref<engine::GameObject> objHint;
    bool isUseHint = false;
    bool isUseSkip = false;
    engine::Ref<engine::GameObject> objOverLayCanvas;
    int numberPushing = 0;
    int totalNumberPushOjbect = 0;
    engine::Ref<engine::GameObject> objMouseClick;
    engine::Ref<engine::LineRenderer> lineRender;
    engine::RoutineHandle corountine;
    // Why the last load failed (empty after a good load), for tools.
    std::string loadProblem;
    // Hears every event of play (tools and tests); none: nobody listens.
    GameEventSink* eventSink = nullptr;

    // Tells the listener of the current controller, if any, what happened.
    static void Raise(const GameEvent& event);

    int Number_Lose() const { return number_Lose; }
    void SetNumber_Lose(int value) { number_Lose = value; }

    // Pool.
    engine::GameObject* GetPooledObject(std::string_view tag);
    void AddMoreObjectPooling(const engine::GameObject& obj);
    engine::GameObject* CreateObjectByTag(std::string_view tag);
    // Gives back every pooled instance in use (deactivates it).
    void ReturnAllPooled();

    // Loading.
    void Load_Level_Select();
    void Reset_All_Game();

    // Counting and decisions.
    bool GetBall() const;
    void Increase_Number_Ball();
    void Increase_Number_Object();
    void Increase_Number_Star();
    bool CheckCompleteTarget() const;
    void CheckBallWinLose();
    void CheckBlockPushWinLose();
    void CheckWinLoseCondition();
    engine::Routine WaitPushingObject();
    // A push block set in motion (its first hit).
    void PushBlockStarted();
    // A moving push block came to rest inside the arena: it no longer holds
    // the decision back.
    void PushBlockSettled();

    // Hint and skip.
    void ShowHint(bool istutorial);
    void hideHint();
    void ShowSKip();
    void Hint();
    void Skip();
    // The hint record of the selected level, or nullptr (logged).
    const HintLevel* CurrentHint() const;

    // Touch marker.
    void ActiveMouseClick(engine::Vec2 pos);
    void MoveMouseClick(engine::Vec3 startPos, engine::Vec3 endPos);
    void DeactiveMouseClick();
    static float AngleBetweenVector2(engine::Vec2 vec1, engine::Vec2 vec2);

    void setStateGame(int value);
    void DestroyLevel();
    // As DestroyLevel, but the level's objects go at the end of the frame:
    // for a verdict reached inside a level object's own callback.
    void DestroyLevelAtEndOfFrame();
    void ReplayGame();

    // Wheel levels: 5, 10, 20 and every later multiple of 20.
    static bool IsWheelLevel(int level);
    // Active objects tagged "Ball".
    int CountActiveBalls() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    template <typename V>
    void Reflect(V& v) {
        v("items", items);
        v("objHint", objHint);
        v("objOverLayCanvas", objOverLayCanvas);
        v("objMouseClick", objMouseClick);
        v("lineRender", lineRender);
    }

  private:
    // Stores the win at once (stars, points, the next level).
    void KeepWin(int level);
    void DecideWin(bool fromPushPath);
    void WinRouting();
    void DecideLose();
    void CancelPushWait();
    void ReleaseLevel(bool immediately);

    int number_Lose = 0;
};

}  // namespace kelvadi
