#pragma once
// One texture page of rasterized glyphs of one face at one pixel size,
// packed in shelves. The page's texture is white with the glyphs' coverage
// as alpha (so vertex colours tint them); in memory only the coverage is
// kept, a byte a pixel, and expanded when glyphs were added and the page is
// uploaded to the device again.
#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/RenderDevice.h"
#include "platform/text/FontFace.h"

namespace engine {

struct GlyphEntry {
    Vec2 uvTopLeft;
    Vec2 uvBottomRight;
    int width = 0;  // zero for a glyph that draws nothing
    int height = 0;
    int left = 0;  // as GlyphBitmap
    int top = 0;
};

class GlyphAtlas {
  public:
    GlyphAtlas(int pixelSize, int dimension);

    int pixelSize() const { return m_pixelSize; }
    int dimension() const { return m_dimension; }
    size_t glyphCount() const { return m_glyphs.size(); }

    // Entries stay valid until Clear.
    const GlyphEntry* Find(char32_t codepoint) const;
    // nullptr when the page has no room left.
    const GlyphEntry* Add(char32_t codepoint, const GlyphBitmap& bitmap);
    void Clear();

    // The page's texture, created or refreshed when glyphs were added since
    // the last call; 0 when the device could not make one.
    TextureId Upload(RenderDevice& device);
    void ReleaseTexture(RenderDevice& device);

    // A page size that holds a good set of glyphs at a pixel size.
    static int DimensionFor(int pixelSize);

  private:
    int m_pixelSize;
    int m_dimension;
    int m_shelfX = 0, m_shelfY = 0, m_shelfHeight = 0;
    std::vector<uint8_t> m_coverage;  // dimension x dimension, rows from the top
    std::unordered_map<char32_t, GlyphEntry> m_glyphs;
    TextureId m_texture = 0;
    bool m_dirty = false;
};

}  // namespace engine
