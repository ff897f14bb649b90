/*
 * Resolves sprite names to textures for world renderers and numbers the renderers as they are
 * made.
 */
#include "platform/render/WorldRenderer.h"

#include "platform/render/SpriteAtlasTexture.h"

namespace engine {

bool WorldDrawContext::FindTexture(const std::string& sprite, TextureId& texture, Vec2& uvMin,
                                   Vec2& uvMax) const {
    // Set before any return, so an unknown name also leaves texture 0 and the full range behind.
    texture = 0;
    uvMin = {0, 0};
    uvMax = {1, 1};
    if (sprite.empty()) return true;
    const SpriteFrame* frame = sprites.Find(sprite);
    if (!frame) return false;
    texture = frame->texture;
    uvMin = frame->uvMin;
    uvMax = frame->uvMax;
    return true;
}

uint64_t WorldRenderer::NextCreationIndex() {
    // Main thread only, like every object of the engine.
    static uint64_t next = 0;
    // Numbering starts at 1.
    return ++next;
}

}  // namespace engine
