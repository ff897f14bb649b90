#pragma once
#include <cstdint>

namespace engine {

// The clocks of the frame loop. Scaled values follow timeScale; unscaled ones
// follow the wall clock (or the headless driver's fixed frame time).
struct Time {
    static constexpr float fixedDeltaTime = 0.02f;

    float deltaTime = 0;  // scaled; fixedDeltaTime inside FixedUpdate
    float unscaledDeltaTime = 0;
    double time = 0;  // scaled seconds since start, at this frame
    double unscaledTime = 0;
    float timeScale = 1;
    int64_t frameCount = 0;
    int64_t fixedStepCount = 0;  // integer ticks: fixedTime = ticks * step
    bool inFixedStep = false;

    double fixedTime() const { return static_cast<double>(fixedStepCount) * fixedDeltaTime; }
};

}  // namespace engine
