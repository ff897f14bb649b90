#pragma once
// Checks a level template before it is played: what the rules of play take
// for granted about a level and the loader can see. Each problem is one
// message naming the file and the object.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/LoadError.h"

namespace engine {
class GameObject;
}

namespace kelvadi {

class LevelValidator {
  public:
    // The physics step moves a body at most two units per step, so nothing
    // may be launched or moved faster than this (units, or for speedRotate
    // the spin speed, per second).
    static constexpr float kMaxLaunchSpeed = 100;
    // Ranges that stay well inside what Box2D is tuned for (metres-sized
    // shapes near the origin) and that a tween can step.
    static constexpr float kMinSize = 0.01f;  // a collider's width, height or radius
    static constexpr float kMaxSize = 100;
    static constexpr float kMaxCoordinate = 1000;   // any object or collider, x and y
    static constexpr float kMinDuration = 0.01f;    // one round of a moving or turning object
    static constexpr int kMaxObjects = 500;         // in one level, and as many colliders
    static constexpr int kMaxBalls = 99;            // numberBall
    static constexpr float kMinBallOutTime = 0.1f;  // LevelController ballOutTime, seconds
    static constexpr float kMaxBallOutTime = 600;

    static engine::LoadErrors Validate(const engine::GameObject& level, std::string_view file);
};

}  // namespace kelvadi
