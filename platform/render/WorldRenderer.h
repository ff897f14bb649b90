#pragma once
// The base of every component that draws into the world (sprites, lines,
// trails, particle bursts). The SceneRenderer finds the active, enabled ones
// each frame and draws them by DrawOrder(), then by creation order.
#include <cstdint>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/RenderDevice.h"

namespace engine {

class SpriteAtlasTexture;
class GeometryBuffer;

// What a renderer needs to draw one frame: the device, the sprites, a
// buffer to gather triangles in, and the camera's mapping from world units
// to target pixels.
struct WorldDrawContext {
    RenderDevice& device;
    const SpriteAtlasTexture& sprites;  // empty when no atlas is loaded
    GeometryBuffer& geometry;           // scratch: clear it, fill it, draw it
    RectI viewport;                     // target pixels
    Vec2 cameraPosition;                // world point at the viewport's centre
    float pixelsPerUnit = 1;            // target pixels per world unit

    Vec2 ToPixels(Vec2 world) const {
        return {static_cast<float>(viewport.x) + static_cast<float>(viewport.w) * 0.5f +
                    (world.x - cameraPosition.x) * pixelsPerUnit,
                static_cast<float>(viewport.y) + static_cast<float>(viewport.h) * 0.5f -
                    (world.y - cameraPosition.y) * pixelsPerUnit};
    }

    // The texture and UV range a renderer draws `sprite` with: no sprite
    // name is a flat colour (texture 0, the whole UV range); an unknown name
    // answers false and the renderer draws nothing.
    bool FindTexture(const std::string& sprite, TextureId& texture, Vec2& uvMin, Vec2& uvMax) const;
};

class WorldRenderer : public Component {
  public:
    // Higher draws later (on top).
    virtual int DrawOrder() const = 0;
    virtual void Draw(const WorldDrawContext& context) const = 0;

    // Increases with every renderer made, copies included; breaks ties of
    // DrawOrder so that the later-made renderer draws on top.
    uint64_t creationIndex() const { return m_creationIndex; }

  protected:
    WorldRenderer() : m_creationIndex(NextCreationIndex()) {}
    WorldRenderer(const WorldRenderer& other)
        : Component(other), m_creationIndex(NextCreationIndex()) {}

  private:
    static uint64_t NextCreationIndex();
    uint64_t m_creationIndex;
};

}  // namespace engine
