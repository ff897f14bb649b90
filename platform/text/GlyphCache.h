#pragma once
// The glyph atlases of one render device: a page per face and pixel size,
// filled as text needs glyphs. A page that runs out of room is cleared and
// refilled with what is being drawn; beyond a number of pages the least
// recently used goes, texture and all.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/render/RenderDevice.h"
#include "platform/text/FontFace.h"
#include "platform/text/GlyphAtlas.h"

namespace engine {

class GlyphCache {
  public:
    explicit GlyphCache(RenderDevice& device, size_t maxPages = 16);
    ~GlyphCache();
    GlyphCache(const GlyphCache&) = delete;
    GlyphCache& operator=(const GlyphCache&) = delete;

    // The entries of `codepoints` at a pixel size (out[i] is null for a glyph
    // the page cannot hold), rasterizing what is missing, and the texture of
    // their page (0 if none could be made). The entries stay valid until the
    // next call.
    TextureId Prepare(FontFace& face, int pixelSize, std::span<const char32_t> codepoints,
                      std::vector<const GlyphEntry*>& out);

    size_t pageCount() const { return m_pages.size(); }

  private:
    struct Page {
        uint32_t face;
        int pixelSize;
        std::unique_ptr<GlyphAtlas> atlas;
        uint64_t lastUse;
    };
    GlyphAtlas& PageFor(const FontFace& face, int pixelSize);
    bool Fill(GlyphAtlas& atlas, FontFace& face, std::span<const char32_t> codepoints,
              std::vector<const GlyphEntry*>& out);

    RenderDevice& m_device;
    size_t m_maxPages;
    std::vector<Page> m_pages;
    uint64_t m_clock = 0;
    GlyphBitmap m_scratch;
};

}  // namespace engine
