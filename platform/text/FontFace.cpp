/*
 * Opens a font file as two SDL_ttf handles. One stays at kReferenceSize and answers layout
 * queries, with results scaled linearly to the requested size; advances and kerning are cached at
 * that size as they are asked for. The other is resized to the pixel size being drawn, so
 * rasterizing does not disturb layout. Impl owns both handles and one TTF_Init, and its destructor
 * gives them back.
 */
#include "platform/text/FontFace.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <unordered_map>

#include "platform/core/Log.h"

namespace engine {

struct FontFace::Impl {
    std::string file;
    uint32_t id = 0;
    TTF_Font* metrics = nullptr;  // at kReferenceSize, never resized
    TTF_Font* raster = nullptr;   // resized to whatever is being drawn
    int rasterSize = 0;
    float ascent = 0, descent = 0, lineSkip = 0;  // at kReferenceSize
    mutable std::unordered_map<char32_t, int> advances;
    mutable std::unordered_map<uint64_t, int> kerning;

    // Fonts close before TTF_Quit, because the last quit shuts down the FreeType library they live
    // in. A handle is null when Open gave up halfway.
    ~Impl() {
        if (raster) TTF_CloseFont(raster);
        if (metrics) TTF_CloseFont(metrics);
        TTF_Quit();  // SDL_ttf counts its users
    }
};

namespace {

// Ids count up from 1 and closing a face does not free its id, so cache entries left from a closed
// face do not match a newer one.
uint32_t NextFaceId() {
    static uint32_t next = 1;
    return next++;
}

}  // namespace

std::unique_ptr<FontFace> FontFace::Open(const std::string& file) {
    if (TTF_Init() != 0) {
        Log::Error("text: SDL_ttf could not start: {}", TTF_GetError());
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();  // from here on, ~Impl balances TTF_Init
    impl->file = file;
    impl->metrics = TTF_OpenFont(file.c_str(), kReferenceSize);
    if (impl->metrics) impl->raster = TTF_OpenFont(file.c_str(), kReferenceSize);
    if (!impl->metrics || !impl->raster) {
        Log::Error("text: cannot open font file \"{}\": {}", file, TTF_GetError());
        return nullptr;
    }
    TTF_SetFontHinting(impl->metrics, TTF_HINTING_LIGHT);
    TTF_SetFontHinting(impl->raster, TTF_HINTING_LIGHT);
    impl->rasterSize = kReferenceSize;
    impl->id = NextFaceId();
    impl->ascent = static_cast<float>(TTF_FontAscent(impl->metrics));
    // SDL_ttf gives the descent as a negative offset from the baseline; FontMetrics wants it
    // positive, so -30 becomes 30.
    impl->descent = static_cast<float>(-TTF_FontDescent(impl->metrics));
    impl->lineSkip = static_cast<float>(TTF_FontLineSkip(impl->metrics));
    return std::unique_ptr<FontFace>(new FontFace(std::move(impl)));
}

FontFace::FontFace(std::unique_ptr<Impl> impl) : m(std::move(impl)) {}
FontFace::~FontFace() = default;

const std::string& FontFace::file() const {
    return m->file;
}
uint32_t FontFace::id() const {
    return m->id;
}

bool FontFace::HasGlyph(char32_t codepoint) const {
    return TTF_GlyphIsProvided32(m->metrics, static_cast<Uint32>(codepoint)) != 0;
}

float FontFace::Ascent(float size) const {
    return m->ascent * size / kReferenceSize;
}
float FontFace::Descent(float size) const {
    return m->descent * size / kReferenceSize;
}
float FontFace::LineHeight(float size) const {
    return m->lineSkip * size / kReferenceSize;
}

// A glyph SDL_ttf cannot measure is cached with advance 0, so the lookup is not repeated. A cached
// 72 gives 9 at size 16: 72 * 16 / 128.
float FontFace::Advance(char32_t codepoint, float size) const {
    auto it = m->advances.find(codepoint);
    if (it == m->advances.end()) {
        int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
        if (TTF_GlyphMetrics32(m->metrics, static_cast<Uint32>(codepoint), &minx, &maxx, &miny,
                               &maxy, &advance) != 0)
            advance = 0;
        it = m->advances.emplace(codepoint, advance).first;
    }
    return static_cast<float>(it->second) * size / kReferenceSize;
}

float FontFace::Kerning(char32_t left, char32_t right, float size) const {
    // Left fills the high 32 bits and right the low ones, so the pair A, V has a different key
    // from V, A.
    const uint64_t key = (static_cast<uint64_t>(left) << 32) | right;
    auto it = m->kerning.find(key);
    if (it == m->kerning.end()) {
        const int k = TTF_GetFontKerningSizeGlyphs32(m->metrics, static_cast<Uint32>(left),
                                                     static_cast<Uint32>(right));
        it = m->kerning.emplace(key, k).first;
    }
    return static_cast<float>(it->second) * size / kReferenceSize;
}

bool FontFace::Rasterize(char32_t codepoint, int pixelSize, GlyphBitmap& out) {
    out = GlyphBitmap{};
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    if (pixelSize != m->rasterSize) {
        if (TTF_SetFontSize(m->raster, pixelSize) != 0) return false;
        // Recorded only after a successful resize, so a failed one is tried again on the next
        // call.
        m->rasterSize = pixelSize;
    }
    SDL_Surface* rendered = TTF_RenderGlyph32_Blended(m->raster, static_cast<Uint32>(codepoint),
                                                      SDL_Color{255, 255, 255, 255});
    if (!rendered) return false;
    // RGBA32 means bytes R, G, B, A in memory on either endianness, which is why coverage is read
    // at offset 3 below.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(rendered);
    if (!rgba) return false;

    // The rendered surface is a whole line box: crop to the covered pixels.
    const auto* pixels = static_cast<const uint8_t*>(rgba->pixels);
    // Inverted bounds: the first covered pixel replaces all four, and x1 still at -1 afterwards
    // means a blank glyph.
    int x0 = rgba->w, y0 = rgba->h, x1 = -1, y1 = -1;
    for (int y = 0; y < rgba->h; ++y) {
        const uint8_t* row = pixels + static_cast<size_t>(y) * static_cast<size_t>(rgba->pitch);
        for (int x = 0; x < rgba->w; ++x) {
            if (row[x * 4 + 3] == 0) continue;
            x0 = std::min(x0, x);
            x1 = std::max(x1, x);
            y0 = std::min(y0, y);
            y1 = std::max(y1, y);
        }
    }
    if (x1 < 0) {
        SDL_FreeSurface(rgba);
        return false;
    }
    out.width = x1 - x0 + 1;
    out.height = y1 - y0 + 1;
    out.coverage.resize(static_cast<size_t>(out.width) * static_cast<size_t>(out.height));
    for (int y = 0; y < out.height; ++y) {
        // Source rows step by pitch, which may include padding, while coverage is packed at
        // exactly width bytes a row.
        const uint8_t* row =
            pixels + static_cast<size_t>(y0 + y) * static_cast<size_t>(rgba->pitch);
        for (int x = 0; x < out.width; ++x)
            out.coverage[static_cast<size_t>(y) * static_cast<size_t>(out.width) +
                         static_cast<size_t>(x)] = row[(x0 + x) * 4 + 3];
    }
    SDL_FreeSurface(rgba);

    // SDL_ttf starts the surface at the pen, or further left by the glyph's
    // overhang when it reaches left of the pen; row 0 is the ascent line.
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    TTF_GlyphMetrics32(m->raster, static_cast<Uint32>(codepoint), &minx, &maxx, &miny, &maxy,
                       &advance);
    // With minx -2 the surface starts 2 pixels left of the pen, so x0 = 0 gives left -2; with minx
    // 3 it starts at the pen and x0 already holds the offset.
    out.left = x0 + std::min(0, minx);
    out.top = TTF_FontAscent(m->raster) - y0;
    return true;
}

}  // namespace engine
