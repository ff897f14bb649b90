#pragma once
// Font metrics with round numbers, so layout tests can say exactly where
// things go: every glyph advances half the font size, the line box is the
// size (ascent 0.8, descent 0.2) and lines are 1.2 sizes apart. "AV" kerns
// by -0.1 size.
#include "platform/text/FontMetrics.h"

namespace engine::testing {

class FakeFontMetrics final : public FontMetrics {
  public:
    float Ascent(float size) const override { return 0.8f * size; }
    float Descent(float size) const override { return 0.2f * size; }
    float LineHeight(float size) const override { return 1.2f * size; }
    float Advance(char32_t, float size) const override { return 0.5f * size; }
    float Kerning(char32_t a, char32_t b, float size) const override {
        return a == U'A' && b == U'V' ? -0.1f * size : 0.0f;
    }
};

}  // namespace engine::testing
