/*
 * Keeps one GlyphAtlas page per face id and pixel size, up to a fixed number of pages. Prepare
 * finds or makes the page, fills in the glyphs it lacks, and uploads last so the texture holds
 * them all. Entry pointers point into the page, so they end when it is cleared or evicted. The
 * device is held by reference and must outlive the cache.
 */
#include "platform/text/GlyphCache.h"

#include <algorithm>

#include "platform/core/Log.h"

namespace engine {

// At least one page, since PageFor evicts at the limit and needs a page to evict.
GlyphCache::GlyphCache(RenderDevice& device, size_t maxPages)
    : m_device(device), m_maxPages(std::max<size_t>(1, maxPages)) {}

GlyphCache::~GlyphCache() {
    for (Page& p : m_pages) p.atlas->ReleaseTexture(m_device);
}

GlyphAtlas& GlyphCache::PageFor(const FontFace& face, int pixelSize) {
    ++m_clock;
    for (Page& p : m_pages) {
        if (p.face == face.id() && p.pixelSize == pixelSize) {
            p.lastUse = m_clock;
            return *p.atlas;
        }
    }
    if (m_pages.size() >= m_maxPages) {
        auto oldest =
            std::min_element(m_pages.begin(), m_pages.end(),
                             [](const Page& a, const Page& b) { return a.lastUse < b.lastUse; });
        // The least recently used page goes: of last uses 5, 9 and 7, the one at 5. Its texture
        // must be released here, while the device is at hand.
        oldest->atlas->ReleaseTexture(m_device);
        m_pages.erase(oldest);
    }
    m_pages.push_back({face.id(), pixelSize,
                       std::make_unique<GlyphAtlas>(pixelSize, GlyphAtlas::DimensionFor(pixelSize)),
                       m_clock});
    return *m_pages.back().atlas;
}

bool GlyphCache::Fill(GlyphAtlas& atlas, FontFace& face, std::span<const char32_t> codepoints,
                      std::vector<const GlyphEntry*>& out) {
    out.assign(codepoints.size(), nullptr);
    for (size_t i = 0; i < codepoints.size(); ++i) {
        const GlyphEntry* e = atlas.Find(codepoints[i]);
        if (!e) {
            // The result can be ignored: a false return leaves the bitmap empty, and Add stores
            // that as a zero-size entry, so a space is not rasterized again.
            face.Rasterize(codepoints[i], atlas.pixelSize(),
                           m_scratch);  // empty bitmap: nothing to draw
            e = atlas.Add(codepoints[i], m_scratch);
            if (!e) return false;
        }
        out[i] = e;
    }
    return true;
}

TextureId GlyphCache::Prepare(FontFace& face, int pixelSize, std::span<const char32_t> codepoints,
                              std::vector<const GlyphEntry*>& out) {
    // Clamped as Rasterize does, so requests for 300 and 400 px share the 256 px page.
    pixelSize = std::clamp(pixelSize, 1, FontFace::kMaxPixelSize);
    GlyphAtlas& atlas = PageFor(face, pixelSize);
    if (!Fill(atlas, face, codepoints, out)) {
        // Start the page afresh with just these glyphs; what still does not
        // fit is left out.
        atlas.Clear();
        // Clear ended the entries from the first pass, so this pass rebuilds out from nulls; if it
        // fails too, the glyph that did not fit and those after it stay null.
        if (!Fill(atlas, face, codepoints, out))
            Log::Warning("text: a text needs more glyphs at {} px than one atlas page holds",
                         pixelSize);
    }
    return atlas.Upload(m_device);
}

}  // namespace engine
