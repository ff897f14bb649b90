#include "platform/render/WorldRenderer.h"

namespace engine {

uint64_t WorldRenderer::NextCreationIndex() {
    // Main thread only, like every object of the engine.
    static uint64_t next = 0;
    return ++next;
}

}  // namespace engine
