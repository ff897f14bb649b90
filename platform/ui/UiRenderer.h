#pragma once
// Draws the UI over the world: every active root canvas of the engine, the
// lowest sortingOrder first, each tree in hierarchy order, through a render
// device into the viewport rectangle of the render target (the letterboxed
// game area), with a ring round the control that has the navigation focus.
// Holds the glyph atlases of that device. Not a component: the
// scene renderer calls Draw from its overlay hook, after the world.
#include <vector>

#include "platform/render/RenderDevice.h"
#include "platform/text/FontLibrary.h"
#include "platform/text/GlyphCache.h"
#include "platform/ui/UiDrawContext.h"

namespace engine {

class Canvas;
class GameObject;
class ObjectWorld;
class SceneRenderer;
class SpriteLookup;

class UiRenderer {
  public:
    explicit UiRenderer(RenderDevice& device, FontLibrary& fonts = FontLibrary::Shared());
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    // Where pictures come from; without one, images draw as flat colours.
    void SetSpriteLookup(const SpriteLookup* sprites);

    // Leaves the device with no clip rectangle.
    void Draw(ObjectWorld& engine, RectI viewport);
    // Draws the engine's UI as an overlay of the scene renderer (after the
    // world, every frame). Returns the overlay's id for RemoveOverlay. The
    // scene must draw to this renderer's device.
    int AttachTo(SceneRenderer& scene, ObjectWorld& engine);

    GlyphCache& glyphCache() { return m_glyphs; }

  private:
    void DrawCanvas(Canvas& canvas, RectI viewport);
    void DrawFocusRing(const UiNode& node);

    RenderDevice& m_device;
    GlyphCache m_glyphs;
    UiDrawContext m_context;
    std::vector<Canvas*> m_canvases;
    const GameObject* m_focused = nullptr;  // during Draw
};

}  // namespace engine
