#pragma once
// Plays one level headless with a scripted shot and reports the outcome:
// the tool behind the solver, the content tests and the hint check.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "gameplay/GameEvent.h"

namespace engine {
class Engine;
}

namespace kelvadi {

struct ShotRequest {
    int level = 1;
    std::optional<float> angle;  // degrees, counter-clockwise, 0 = launch toward +y; none: the hint
    float pull = 1;              // (0, 1]
    // The moment the first ball leaves, in seconds of game time after the
    // slingshot loaded it (when a skip starts its pull): the pull starts so
    // that it ends then. None: at once, as a skip shoots. Must be at least
    // the pull's own duration (`timeStart`, 0.5 s by default). A hint given
    // a release moment is shot at the hint's angle, not as a skip.
    std::optional<float> releaseAt;
    float timeLimit = 60;  // seconds of game time, extended while a decision is pending
    // Called once the level is up, before the first shot (tools that look
    // at the level as it is played).
    std::function<void(engine::Engine&)> onLevelLoaded;
    // Every game event, with the game time (seconds since the game started)
    // it happened at (`--trace`).
    std::function<void(const GameEvent&, double)> onEvent;
    // Ends the shot after this many frames of the game, verdict or not.
    std::optional<int64_t> frames;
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
    // Seconds from the first ball's release to the verdict (to the end of
    // the shot when there is none); 0 when no ball left.
    double flightTime = 0;
    // When the first ball left, in seconds after it was loaded; -1: never.
    double releaseTime = -1;
    // The longest period of the motions the level runs by itself before
    // the shot (paths, orbits, pins spinning from the start), capped at
    // kMaxMotionPeriod; 0 when nothing moves.
    double motionPeriod = 0;
    static constexpr double kMaxMotionPeriod = 20;
    int ballsInPlay = 0;       // balls still flying when the report was made
    bool pushPending = false;  // a push block moving, or the wait after one landed

    std::string ToJson() const;
    std::string ToText() const;
};

// One line of `--trace`: the event as a JSON object with its game time,
// {"t": 1.25, "event": "star", "object": "Star 1", "by": "Ball(Clone)"}
// (empty fields left out).
std::string TraceLine(const GameEvent& event, double time);

// Plays the shot on an engine whose main scene was just built for the
// level; nothing on failure, with `error` naming the file and the problem.
std::optional<ShotResult> PlayShot(engine::Engine& engine, const ShotRequest& request,
                                   std::string& error);

}  // namespace kelvadi
