#pragma once
// What text layout needs to know about a font, in the units of the text
// (canvas units for the UI) at a given font size. Layout never depends on the
// pixel size text is finally drawn at, so a line wraps at the same word on
// every screen.
namespace engine {

class FontMetrics {
  public:
    virtual ~FontMetrics() = default;

    // Distance from the baseline up to the top of the tallest glyphs.
    virtual float Ascent(float size) const = 0;
    // Distance from the baseline down to the bottom of the lowest glyphs
    // (positive).
    virtual float Descent(float size) const = 0;
    // Baseline to baseline of two lines at a line spacing of 1.
    virtual float LineHeight(float size) const = 0;
    virtual float Advance(char32_t codepoint, float size) const = 0;
    // Added to the advance of `left` when `right` follows it.
    virtual float Kerning(char32_t left, char32_t right, float size) const = 0;
};

}  // namespace engine
