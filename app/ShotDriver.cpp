#include "app/ShotDriver.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <vector>

#include "content/ItemController.h"
#include "data/DataHint.h"
#include "gameplay/GameManager.h"
#include "gameplay/LevelInfor.h"
#include "gameplay/ProjectileDragging.h"
#include "platform/core/Transform.h"
#include "platform/engine/Engine.h"
#include "platform/headless/HeadlessDriver.h"

namespace kelvadi {

std::string ShotResult::ToJson() const {
    nlohmann::ordered_json j;
    j["level"] = level;
    j["angle"] = angle;
    j["pull"] = pull;
    j["verdict"] = verdict;
    j["stars"] = stars;
    j["stars_total"] = starsTotal;
    j["targets_total"] = targetsTotal;
    j["targets_done"] = targetsDone;
    j["balls_used"] = ballsUsed;
    j["balls_allowed"] = ballsAllowed;
    j["game_time"] = gameTime;
    j["balls_in_play"] = ballsInPlay;
    j["push_pending"] = pushPending;
    return j.dump();
}

std::string TraceLine(const GameEvent& event, double time) {
    nlohmann::ordered_json j;
    j["t"] = std::round(time * 1e4) / 1e4;
    j["event"] = GameEvent::NameOf(event.kind);
    if (!event.object.empty()) j["object"] = event.object;
    if (!event.by.empty()) j["by"] = event.by;
    if (!event.detail.empty()) j["detail"] = event.detail;
    return j.dump();
}

std::string ShotResult::ToText() const {
    return fmt::format(
        "level {} angle {} pull {}: {} (stars {}/{}, targets {}/{}, balls {}/{}, {:.2f} s, {} in "
        "play{})",
        level, angle, pull, verdict, stars, starsTotal, targetsDone, targetsTotal, ballsUsed,
        ballsAllowed, gameTime, ballsInPlay, pushPending ? ", a push block pending" : "");
}

namespace {

int CountStars(const engine::Engine& engine) {
    std::vector<ItemController*> items;
    engine.FindObjectsOfType(items);
    return static_cast<int>(std::count_if(items.begin(), items.end(), [](const ItemController* i) {
        return i->m_Type_Object == ItemController::TYPE_OBJECT::STAR;
    }));
}

// A ball waits in the pouch and nothing is pulling it.
bool ReadyToShoot(const ProjectileDragging& p) {
    return p.isBallCanSpawn && p.ballController && !p.lockDraging && !p.isUsingSkip && !p.clickedOn;
}

// Hears the game's events for the shot driver: passes each on with its
// time, and fires the scripted shot in the very moment its first ball is
// loaded, the moment a skip fires, so that a shot and a skip at the same
// angle are the same shot even on a level whose parts move.
class ShotListener final : public GameEventSink {
  public:
    ShotListener(engine::Engine& engine, const ShotRequest& request, GameManager& gm)
        : m_engine(engine), m_request(request), m_gm(gm) {
        m_gm.eventSink = this;
    }
    ~ShotListener() override {
        if (GameManager* gm = GameManager::_instance.Get(); gm == &m_gm) m_gm.eventSink = nullptr;
    }
    ShotListener(const ShotListener&) = delete;
    ShotListener& operator=(const ShotListener&) = delete;

    void OnGameEvent(const GameEvent& event) override {
        if (m_request.onEvent) m_request.onEvent(event, m_engine.time().time);
        if (event.kind != GameEvent::Kind::BallLoaded || m_firstBallLoaded) return;
        m_firstBallLoaded = true;
        if (m_request.angle)
            if (ProjectileDragging* p = m_gm.projectile.Get())
                Pull(*p, *m_request.angle, m_request.pull);
    }

    // The slingshot turned to `angle` and pulled `pull` of the way, as a
    // skip pulls it.
    static void Pull(ProjectileDragging& p, float angle, float pull) {
        if (engine::Transform* holder = p.Holder()) holder->SetRotation(angle);
        if (p.objBall && p.m_spring) p.objBall->transform().SetPosition(p.m_spring->position());
        p.SetPosDrag(pull);
    }

  private:
    engine::Engine& m_engine;
    const ShotRequest& m_request;
    GameManager& m_gm;
    bool m_firstBallLoaded = false;
};

}  // namespace

std::optional<ShotResult> PlayShot(engine::Engine& engine, const ShotRequest& request,
                                   std::string& error) {
    using namespace engine;
    GameManager* gm = GameManager::_instance.Get();
    if (!gm) {
        error = "the main scene has no play controller";
        return std::nullopt;
    }
    // The hint is played the way a skip plays it: the first ball takes it.
    if (!request.angle) gm->isUseSkip = true;
    ShotListener listener(engine, request, *gm);

    ShotResult result;
    result.level = request.level;
    result.pull = request.pull;
    float angle = request.angle.value_or(0);

    HeadlessDriver driver(engine);
    int64_t frames = driver.Run(2);  // the hub starts the level
    if (!gm->obj_Level || !gm->m_levelController) {
        error = gm->loadProblem.empty() ? fmt::format("level {} did not load", request.level)
                                        : gm->loadProblem;
        return std::nullopt;
    }
    if (!request.angle) {
        const HintLevel* hint = gm->CurrentHint();
        if (!hint) {
            error = fmt::format("Data/DataHint.json: no hint for level {}", request.level);
            return std::nullopt;
        }
        angle = hint->ZRotote[0];
    }
    result.angle = angle;
    result.ballsAllowed = gm->m_levelController->numberBall;
    result.starsTotal = CountStars(engine);
    if (request.onLevelLoaded) request.onLevelLoaded(engine);

    const double start = engine.time().time;
    int targets = LevelInfor::GetNumberObject();
    auto pending = [gm] { return gm->numberPushing > 0 || static_cast<bool>(gm->corountine); };
    for (;; ++frames) {
        const double elapsed = engine.time().time - start;
        if (gm->myStateGame == StateGame::Win || gm->myStateGame == StateGame::Lose) break;
        if (request.frames && frames >= *request.frames) break;
        if (elapsed >= request.timeLimit && !pending()) break;
        if (elapsed >= request.timeLimit * 4) break;  // a block that never settles
        if (gm->myStateGame == StateGame::Start) targets = LevelInfor::GetNumberObject();
        // Every later ball is shot at the same angle as soon as it waits.
        if (ProjectileDragging* p = gm->projectile.Get(); p && ReadyToShoot(*p))
            ShotListener::Pull(*p, angle, request.pull);
        engine.RunFrame(HeadlessDriver::kFrameTime);
    }
    result.gameTime = engine.time().time - start;
    result.verdict = gm->myStateGame == StateGame::Win    ? "win"
                     : gm->myStateGame == StateGame::Lose ? "lose"
                                                          : "none";
    result.stars = gm->numberStar_Current;
    result.targetsTotal = targets;
    result.targetsDone = gm->numberObject_Destroy;
    result.ballsUsed = gm->numberBall_Current;
    result.ballsInPlay = gm->CountActiveBalls();
    result.pushPending = pending();
    return result;
}

}  // namespace kelvadi
