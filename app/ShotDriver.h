#pragma once
// Plays one level headless with a scripted shot and reports the outcome:
// the tool behind the solver, the content tests and the hint check.
#include <functional>
#include <optional>
#include <string>

namespace engine {
class Engine;
}

namespace kelvadi {

struct ShotRequest {
    int level = 1;
    std::optional<float> angle;  // degrees, counter-clockwise, 0 = launch toward +y; none: the hint
    float pull = 1;              // (0, 1]
    float timeLimit = 60;        // seconds of game time, extended while a decision is pending
    // Called once the level is up, before the first shot (tools that look
    // at the level as it is played).
    std::function<void(engine::Engine&)> onLevelLoaded;
};

struct ShotResult {
    int level = 0;
    float angle = 0;
    float pull = 0;
    std::string verdict;  // "win", "lose" or "none"
    int stars = 0;
    int starsTotal = 0;  // the stars the level holds
    int targetsTotal = 0;
    int targetsDone = 0;
    int ballsUsed = 0;
    int ballsAllowed = 0;
    double gameTime = 0;

    std::string ToJson() const;
    std::string ToText() const;
};

// Plays the shot on an engine whose main scene was just built for the
// level; nothing on failure, with `error` naming the file and the problem.
std::optional<ShotResult> PlayShot(engine::Engine& engine, const ShotRequest& request,
                                   std::string& error);

}  // namespace kelvadi
