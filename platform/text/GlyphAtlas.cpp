#include "platform/text/GlyphAtlas.h"

#include <algorithm>
#include <cstring>

namespace engine {

namespace {
constexpr int kPadding = 1;  // keeps bilinear sampling from reading a neighbour
// A page grows by whole steps of rows, so a line of text that opens a shelf
// a few pixels taller than the last does not make the texture again.
constexpr int kRowStep = 16;

}  // namespace

// A page is made the first time a text shows at a new size, often in the
// very frame a screen opens: its pixels are written in one pass.
GlyphAtlas::GlyphAtlas(int pixelSize, int dimension)
    : m_pixelSize(pixelSize), m_dimension(dimension) {
    GrowTo(1);
}

void GlyphAtlas::GrowTo(int rows) {
    const int height = std::min(m_dimension, (rows + kRowStep - 1) / kRowStep * kRowStep);
    if (height <= m_height) return;
    m_height = height;
    m_coverage.resize(static_cast<size_t>(m_dimension) * static_cast<size_t>(m_height), 0);
    const float w = static_cast<float>(m_dimension), h = static_cast<float>(m_height);
    for (auto& [codepoint, entry] : m_glyphs) {
        if (entry.width == 0) continue;
        entry.uvTopLeft = {static_cast<float>(entry.x) / w, static_cast<float>(entry.y) / h};
        entry.uvBottomRight = {static_cast<float>(entry.x + entry.width) / w,
                               static_cast<float>(entry.y + entry.height) / h};
    }
    m_dirty = true;
}

int GlyphAtlas::DimensionFor(int pixelSize) {
    // Twelve glyph cells a side, rounded up to a multiple of 16 only: a
    // power of two would make some pages nearly four times the size.
    const int want = std::max(1, pixelSize) * 12;
    return std::clamp((want + 15) / 16 * 16, 256, 2048);
}

const GlyphEntry* GlyphAtlas::Find(char32_t codepoint) const {
    auto it = m_glyphs.find(codepoint);
    return it == m_glyphs.end() ? nullptr : &it->second;
}

const GlyphEntry* GlyphAtlas::Add(char32_t codepoint, const GlyphBitmap& bitmap) {
    if (const GlyphEntry* e = Find(codepoint)) return e;
    GlyphEntry entry;
    if (bitmap.width <= 0 || bitmap.height <= 0)
        return &m_glyphs.emplace(codepoint, entry).first->second;
    const int w = bitmap.width + kPadding, h = bitmap.height + kPadding;
    if (w > m_dimension || h > m_dimension) return nullptr;
    if (m_shelfX + w > m_dimension) {
        m_shelfY += m_shelfHeight;
        m_shelfX = 0;
        m_shelfHeight = 0;
    }
    if (m_shelfY + h > m_dimension) return nullptr;
    const int x = m_shelfX, y = m_shelfY;
    m_shelfX += w;
    m_shelfHeight = std::max(m_shelfHeight, h);
    GrowTo(y + h);  // the padding row too: sampling below the glyph reads blank
    for (int row = 0; row < bitmap.height; ++row) {
        uint8_t* dst = m_coverage.data() +
                       static_cast<size_t>(y + row) * static_cast<size_t>(m_dimension) +
                       static_cast<size_t>(x);
        const uint8_t* src =
            bitmap.coverage.data() + static_cast<size_t>(row) * static_cast<size_t>(bitmap.width);
        std::memcpy(dst, src, static_cast<size_t>(bitmap.width));
    }
    const float pageWidth = static_cast<float>(m_dimension);
    const float pageHeight = static_cast<float>(m_height);
    entry.width = bitmap.width;
    entry.height = bitmap.height;
    entry.left = bitmap.left;
    entry.top = bitmap.top;
    entry.x = x;
    entry.y = y;
    entry.uvTopLeft = {static_cast<float>(x) / pageWidth, static_cast<float>(y) / pageHeight};
    entry.uvBottomRight = {static_cast<float>(x + bitmap.width) / pageWidth,
                           static_cast<float>(y + bitmap.height) / pageHeight};
    m_dirty = true;
    return &m_glyphs.emplace(codepoint, entry).first->second;
}

void GlyphAtlas::Clear() {
    m_glyphs.clear();
    m_shelfX = m_shelfY = m_shelfHeight = 0;
    std::fill(m_coverage.begin(), m_coverage.end(), uint8_t{0});
    m_dirty = true;
}

TextureId GlyphAtlas::Upload(RenderDevice& device) {
    if (m_texture != 0 && !m_dirty) return m_texture;
    // White, with the coverage as alpha: bytes R, G, B, A in memory. Made
    // for the upload only, so a page costs its texture and a quarter more.
    std::vector<uint8_t> rgba(m_coverage.size() * 4, 255);
    for (size_t i = 0; i < m_coverage.size(); ++i) rgba[i * 4 + 3] = m_coverage[i];
    if (m_texture != 0 && m_textureHeight != m_height) ReleaseTexture(device);
    if (m_texture == 0) {
        m_texture = device.CreateTexture(m_dimension, m_height, rgba);
        m_textureHeight = m_height;
    } else {
        device.UpdateTexture(m_texture, rgba);
    }
    m_dirty = false;
    return m_texture;
}

void GlyphAtlas::ReleaseTexture(RenderDevice& device) {
    if (m_texture != 0) device.DestroyTexture(m_texture);
    m_texture = 0;
    m_dirty = true;
}

}  // namespace engine
