#pragma once
// One font file, opened through SDL2_ttf. It answers layout metrics (at any
// size, scaled from one reference size so that they are linear in the size)
// and rasterizes glyphs at pixel sizes for the glyph atlas. SDL types stay in
// FontFace.cpp.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/text/FontMetrics.h"

namespace engine {

// A glyph's coverage (one byte per pixel, rows from the top) and where it
// sits: `left` pixels right of the pen, its first row `top` pixels above the
// baseline.
struct GlyphBitmap {
    int width = 0;
    int height = 0;
    int left = 0;
    int top = 0;
    std::vector<uint8_t> coverage;
};

class FontFace final : public FontMetrics {
  public:
    static constexpr int kReferenceSize = 128;
    static constexpr int kMaxPixelSize = 256;

    // nullptr when the file cannot be opened; the reason goes to the log.
    static std::unique_ptr<FontFace> Open(const std::string& file);
    ~FontFace() override;
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    const std::string& file() const;
    // Distinct for every face opened in this process (caches key on it).
    uint32_t id() const;
    bool HasGlyph(char32_t codepoint) const;

    float Ascent(float size) const override;
    float Descent(float size) const override;
    float LineHeight(float size) const override;
    float Advance(char32_t codepoint, float size) const override;
    float Kerning(char32_t left, char32_t right, float size) const override;

    // Renders a glyph at a pixel size (clamped to 1..kMaxPixelSize). False,
    // with an empty bitmap, for a glyph that draws nothing (a space).
    bool Rasterize(char32_t codepoint, int pixelSize, GlyphBitmap& out);

  private:
    struct Impl;
    explicit FontFace(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> m;
};

}  // namespace engine
