#pragma once
// Runs the frame loop with no window and no audio device, as fast as it can,
// with a fixed frame time so that a run is repeatable. Tests and tools feed
// the pointer through engine.input().
#include <cstdint>
#include <functional>

namespace engine {

class Engine;

class HeadlessDriver {
  public:
    static constexpr double kFrameTime = 1.0 / 60.0;

    explicit HeadlessDriver(Engine& engine) : m_engine(engine) {}

    // Runs frames until `maxFrames` have run (a negative count: until the
    // game quits). `beforeFrame`, when set, runs before each frame with its
    // index (a script of inputs, say). Returns the number of frames run.
    int64_t Run(int64_t maxFrames, const std::function<void(int64_t)>& beforeFrame = {});

  private:
    Engine& m_engine;
};

}  // namespace engine
