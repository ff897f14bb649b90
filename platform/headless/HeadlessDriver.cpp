/*
 * Steps the engine at a fixed frame time until the frame limit or a quit request.
 */
#include "platform/headless/HeadlessDriver.h"

#include "platform/engine/Engine.h"

namespace engine {

int64_t HeadlessDriver::Run(int64_t maxFrames, const std::function<void(int64_t)>& beforeFrame) {
    int64_t frame = 0;
    // A quit requested during a frame still lets that frame finish and count.
    while ((maxFrames < 0 || frame < maxFrames) && !m_engine.quitRequested()) {
        if (beforeFrame) beforeFrame(frame);
        m_engine.RunFrame(kFrameTime);
        ++frame;
    }
    return frame;
}

}  // namespace engine
