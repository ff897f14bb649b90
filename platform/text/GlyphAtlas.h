#pragma once
// One texture page of rasterized glyphs of one face at one pixel size,
// packed in shelves. The page's texture is white with the glyphs' coverage
// as alpha (so vertex colours tint them); in memory only the coverage is
// kept, a byte a pixel, and expanded when glyphs were added and the page is
// uploaded to the device again.
//
// A page is `dimension` wide and only as tall as its shelves: most pages
// hold the few glyphs of one title or counter, and a square page would be
// mostly blank texture. It grows when a shelf is opened below the last row
// (the texture is made again at the new height and every entry's texture
// coordinates follow), up to `dimension` rows.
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
    int x = 0;  // the glyph's top-left pixel on its page
    int y = 0;
    int left = 0;  // as GlyphBitmap
    int top = 0;
};

class GlyphAtlas {
  public:
    GlyphAtlas(int pixelSize, int dimension);

    int pixelSize() const { return m_pixelSize; }
    // The page's width, and the height it may grow to.
    int dimension() const { return m_dimension; }
    // The rows the page has now (its texture's height).
    int height() const { return m_height; }
    size_t glyphCount() const { return m_glyphs.size(); }

    // Entries stay valid until Clear (a page that grows updates them in
    // place).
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
    void GrowTo(int rows);

    int m_pixelSize;
    int m_dimension;
    int m_height = 0;
    int m_shelfX = 0, m_shelfY = 0, m_shelfHeight = 0;
    std::vector<uint8_t> m_coverage;  // dimension x height, rows from the top
    int m_textureHeight = 0;          // the height m_texture was made at
    std::unordered_map<char32_t, GlyphEntry> m_glyphs;
    TextureId m_texture = 0;
    bool m_dirty = false;
};

}  // namespace engine
