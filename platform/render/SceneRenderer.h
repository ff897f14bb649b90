#pragma once
// Draws what the active camera sees, once per frame, into the game's 9:16
// viewport of a render target (see GameViewport), then lets overlays (the UI
// canvas) draw on top into the same viewport. Owned by the app and called
// from the engine's render hook; it does not present the frame.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/render/GeometryBuffer.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/SpriteAtlasTexture.h"

namespace engine {

class ObjectWorld;
class WorldRenderer;

class SceneRenderer {
  public:
    using Overlay = std::function<void(RenderDevice& device, RectI viewport)>;

    explicit SceneRenderer(RenderDevice& device);

    // The atlas sprites are looked up in; nullptr (the default) means none,
    // and every named sprite draws nothing. Not owned.
    void SetSprites(const SpriteAtlasTexture* sprites) { m_sprites = sprites; }

    // Overlays draw after the world, in the order they were added, with the
    // viewport as clip rectangle. Returns an id for RemoveOverlay.
    int AddOverlay(Overlay overlay);
    void RemoveOverlay(int id);

    // One frame: the whole target is cleared to black (the letterbox bars),
    // the engine's screen size is set to the viewport's, the viewport is
    // filled with the main camera's background colour and every active,
    // enabled world renderer is drawn by DrawOrder() then creation order.
    // Without a camera only the overlays draw, over black.
    void Render(ObjectWorld& engine);

    // The viewport of the last Render, in target pixels.
    RectI viewport() const { return m_viewport; }
    // World renderers asked to draw by the last Render.
    int lastRendererCount() const { return m_lastRendererCount; }

  private:
    struct OverlayEntry {
        int id;
        Overlay draw;
    };

    RenderDevice& m_device;
    const SpriteAtlasTexture* m_sprites = nullptr;
    SpriteAtlasTexture m_noSprites;
    GeometryBuffer m_geometry;
    std::vector<OverlayEntry> m_overlays;
    int m_nextOverlayId = 1;
    std::vector<WorldRenderer*> m_renderers;
    RectI m_viewport;
    int m_lastRendererCount = 0;
};

}  // namespace engine
