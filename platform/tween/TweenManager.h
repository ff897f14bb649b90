#pragma once
// Runs every tween of an engine (placeholder until the tween layer lands).
namespace engine {

class TweenManager {
public:
    void Update(float deltaTime, float unscaledDeltaTime);
};

}  // namespace engine
