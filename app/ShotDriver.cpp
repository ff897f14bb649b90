#include "app/ShotDriver.h"

#include <fmt/format.h>

#include <algorithm>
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
    return j.dump();
}

std::string ShotResult::ToText() const {
    return fmt::format(
        "level {} angle {} pull {}: {} (stars {}/{}, targets {}/{}, balls {}/{}, {:.2f} s)", level,
        angle, pull, verdict, stars, starsTotal, targetsDone, targetsTotal, ballsUsed, ballsAllowed,
        gameTime);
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

    ShotResult result;
    result.level = request.level;
    result.pull = request.pull;
    float angle = request.angle.value_or(0);

    HeadlessDriver driver(engine);
    driver.Run(2);  // the hub starts the level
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
    for (;;) {
        const double elapsed = engine.time().time - start;
        const bool pending = gm->numberPushing > 0 || static_cast<bool>(gm->corountine);
        if (gm->myStateGame == StateGame::Win || gm->myStateGame == StateGame::Lose) break;
        if (elapsed >= request.timeLimit && !pending) break;
        if (elapsed >= request.timeLimit * 4) break;  // a block that never settles
        if (gm->myStateGame == StateGame::Start) targets = LevelInfor::GetNumberObject();
        if (ProjectileDragging* p = gm->projectile.Get(); p && ReadyToShoot(*p)) {
            if (Transform* holder = p->Holder()) holder->SetRotation(angle);
            if (p->objBall && p->m_spring)
                p->objBall->transform().SetPosition(p->m_spring->position());
            p->SetPosDrag(request.pull);
        }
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
    return result;
}

}  // namespace kelvadi
