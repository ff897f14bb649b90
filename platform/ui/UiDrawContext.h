#pragma once
// What a graphic draws with: the render device, the pictures, the fonts and
// glyph atlases, the map from canvas units to target pixels, and a mesh
// builder that turns quads in an object's own space into one batch of
// triangles per texture.
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Transform.h"
#include "platform/render/RenderDevice.h"
#include "platform/ui/SpriteLookup.h"
#include "platform/ui/UiNode.h"
#include "platform/ui/UiRect.h"

namespace engine {

class FontLibrary;
class GlyphCache;
class GameObject;

class UiDrawContext {
  public:
    UiDrawContext(RenderDevice& device, FontLibrary& fonts, GlyphCache& glyphs);

    // Starts a canvas: canvas units to target pixels, and the viewport that
    // bounds every clip.
    void BeginCanvas(const Affine2& canvasToTarget, RectI viewport);
    // Leaves the device with no clip rectangle.
    void End();

    RenderDevice& device() const { return m_device; }
    FontLibrary& fonts() const { return m_fonts; }
    GlyphCache& glyphs() const { return m_glyphs; }
    const SpriteLookup* sprites() const { return m_sprites; }
    void SetSprites(const SpriteLookup* sprites) { m_sprites = sprites; }
    const Affine2& canvasToTarget() const { return m_canvasToTarget; }

    // Clips the next draws to the node's masks, within the viewport. False
    // when that leaves nothing visible: then the caller skips drawing.
    bool ApplyClip(const UiNode& node);
    // nullptr, reported once per name, when there is no such picture.
    const UiSprite* FindSprite(std::string_view name, const GameObject& user);

    void BeginMesh(const Affine2& localToCanvas);
    void AddQuad(const UiRect& local, Vec2 uvTopLeft, Vec2 uvBottomRight, Color color);
    // Draws what was added since BeginMesh or the last flush.
    void FlushMesh(TextureId texture);
    // Target pixels per canvas unit, along the canvas's y axis.
    float CanvasPixelsPerUnit() const;

  private:
    RenderDevice& m_device;
    FontLibrary& m_fonts;
    GlyphCache& m_glyphs;
    const SpriteLookup* m_sprites = nullptr;
    Affine2 m_canvasToTarget;
    Affine2 m_meshToTarget;
    RectI m_viewport;
    bool m_clipSet = false;
    RectI m_clip;
    std::vector<RenderVertex> m_vertices;
    std::vector<int> m_indices;
    std::set<std::string, std::less<>> m_reportedSprites;
};

}  // namespace engine
