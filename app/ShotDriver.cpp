#include "app/ShotDriver.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <numbers>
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
    j["flight_time"] = flightTime;
    j["release_time"] = releaseTime;
    j["motion_period"] = motionPeriod;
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
        "level {} angle {} pull {}: {} (stars {}/{}, targets {}/{}, balls {}/{}, {:.2f} s, "
        "flight {:.2f} s, {} in play{})",
        level, angle, pull, verdict, stars, starsTotal, targetsDone, targetsTotal, ballsUsed,
        ballsAllowed, gameTime, flightTime, ballsInPlay,
        pushPending ? ", a push block pending" : "");
}

namespace {

int CountStars(const engine::Engine& engine) {
    std::vector<ItemController*> items;
    engine.FindObjectsOfType(items);
    return static_cast<int>(std::count_if(items.begin(), items.end(), [](const ItemController* i) {
        return i->m_Type_Object == ItemController::TYPE_OBJECT::STAR;
    }));
}

// The longest period of what moves by itself in the loaded level: a path's
// round, an orbit's turn, a pin spinning from the start (the ball's speed
// round its pin). Capped, so that a slow motion does not make its level's
// release moments a long wait.
double MotionPeriod(const engine::Engine& engine) {
    std::vector<ItemController*> items;
    engine.FindObjectsOfType(items);
    double period = 0;
    for (const ItemController* item : items) {
        double p = 0;
        using Pin = ItemController::TYPE_PIN;
        if (item->m_TypePin == Pin::PIN_MOVE) {
            p = item->PathDuration();
        } else if (item->m_TypePin == Pin::PIN_ROTATE && item->speedRotate > 0) {
            p = 10.0 / item->speedRotate;  // a full turn, as the orbit is tweened
        } else if (item->m_TypePin == Pin::PIN && item->isRotatePin && !item->freezePin) {
            const engine::GameObject* pin = item->pin_object.Get();
            const double radius = pin ? engine::Vec2::Distance(pin->transform().position().XY(),
                                                               item->transform().position().XY())
                                      : 0;
            p = radius > 0 && item->speedRotate > 0
                    ? 2 * std::numbers::pi * radius / item->speedRotate
                    : ShotResult::kMaxMotionPeriod;
        }
        period = std::max(period, p);
    }
    return std::min(period, ShotResult::kMaxMotionPeriod);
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
        const double now = m_engine.time().time;
        if (m_request.onEvent) m_request.onEvent(event, now);
        if (event.kind == GameEvent::Kind::BallLaunched && !m_launchedAt) m_launchedAt = now;
        if (event.kind != GameEvent::Kind::BallLoaded || m_loadedAt) return;
        m_loadedAt = now;
        ProjectileDragging* p = m_gm.projectile.Get();
        if (!p) return;
        if (!m_request.releaseAt) {
            if (m_request.angle) Pull(*p, *m_request.angle, m_request.pull);
            return;
        }
        // A pull started between frames lets the ball go one frame later
        // than one started here, as a skip's is: the wait is a frame short.
        const double duration = p->AutomaticPullDuration();
        if (*m_request.releaseAt + 1e-4 < duration) {
            m_problem = fmt::format(
                "--release-at {}: the slingshot's pull takes {} s, so the earliest release is {}",
                *m_request.releaseAt, duration, duration);
            return;
        }
        const double wait = *m_request.releaseAt - duration - engine::HeadlessDriver::kFrameTime;
        if (wait < 1e-6) {
            FirePull(*p);
        } else {
            m_pullAt = now + wait;
        }
    }

    // Pulls the first ball when its moment to be pulled has come; true
    // while it is still waiting for it.
    bool FirstBallWaits(ProjectileDragging* p) {
        if (!m_pullAt) return false;
        if (p && ReadyToShoot(*p) && m_engine.time().time + 1e-6 >= *m_pullAt) {
            FirePull(*p);
            m_pullAt.reset();
            return false;
        }
        return true;
    }

    // Game times of the first ball's loading and launch, once they happened.
    std::optional<double> loadedAt() const { return m_loadedAt; }
    std::optional<double> launchedAt() const { return m_launchedAt; }
    // Why the asked shot cannot be played, once the first ball was loaded.
    const std::string& problem() const { return m_problem; }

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
    std::optional<double> m_loadedAt, m_launchedAt;
    std::optional<double> m_pullAt;  // game time the waiting first ball is pulled at
    std::string m_problem;

    // The asked angle, or the hint's.
    void FirePull(ProjectileDragging& p) {
        float angle = m_request.angle.value_or(0);
        if (!m_request.angle) {
            const HintLevel* hint = m_gm.CurrentHint();
            if (!hint) return;  // PlayShot names the missing hint
            angle = hint->ZRotote[0];
        }
        Pull(p, angle, m_request.pull);
    }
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
    // The hint is played the way a skip plays it: the first ball takes it
    // (unless it is to leave at a given moment: then it is shot at the hint's
    // angle when that comes).
    if (!request.angle && !request.releaseAt) gm->isUseSkip = true;
    if (request.releaseAt && !(*request.releaseAt >= 0 && std::isfinite(*request.releaseAt))) {
        error = fmt::format("--release-at {}: the moment must be 0 or later", *request.releaseAt);
        return std::nullopt;
    }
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
    result.motionPeriod = MotionPeriod(engine);
    if (!listener.problem().empty()) {
        error = listener.problem();
        return std::nullopt;
    }
    if (request.onLevelLoaded) request.onLevelLoaded(engine);

    const double start = engine.time().time;
    int targets = LevelInfor::GetNumberObject();
    auto pending = [gm] { return gm->numberPushing > 0 || static_cast<bool>(gm->corountine); };
    // A late release does not eat into the time the shot has.
    const double limit = request.timeLimit + request.releaseAt.value_or(0);
    for (;; ++frames) {
        const double elapsed = engine.time().time - start;
        if (gm->myStateGame == StateGame::Win || gm->myStateGame == StateGame::Lose) break;
        if (request.frames && frames >= *request.frames) break;
        if (elapsed >= limit && !pending()) break;
        if (elapsed >= limit * 4) break;  // a block that never settles
        if (gm->myStateGame == StateGame::Start) targets = LevelInfor::GetNumberObject();
        // Every later ball is shot at the same angle as soon as it waits.
        ProjectileDragging* p = gm->projectile.Get();
        if (!listener.FirstBallWaits(p) && p && ReadyToShoot(*p))
            ShotListener::Pull(*p, angle, request.pull);
        engine.RunFrame(HeadlessDriver::kFrameTime);
    }
    const double end = engine.time().time;
    result.gameTime = end - start;
    if (const auto launched = listener.launchedAt()) {
        result.flightTime = end - *launched;
        result.releaseTime = *launched - listener.loadedAt().value_or(*launched);
    }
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
