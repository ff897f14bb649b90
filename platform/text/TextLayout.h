#pragma once
// Places the characters of a text in its rectangle: greedy word wrapping at
// spaces and line breaks (a word wider than the rectangle is split between
// characters), then alignment. Units are those of the font size (canvas
// units for the UI). Positions are measured from the rectangle's top-left
// corner, x to the right and baselines downwards.
//
// Inline pictures are as tall as the font's line box (ascent + descent),
// keep their aspect, and sit on the line like a glyph.
#include <functional>
#include <span>
#include <vector>

#include "platform/core/Math.h"
#include "platform/text/FontMetrics.h"
#include "platform/text/RichText.h"
#include "platform/text/TextAnchor.h"

namespace engine {

struct TextLayoutSettings {
    float fontSize = 48;
    Vec2 size;  // the rectangle
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;
    float lineSpacing = 1;  // multiplies the font's line height
};

// A glyph that draws something, or a picture.
struct LaidOutItem {
    int element = 0;  // index into the elements: also its character index
    int line = 0;
    float x = 0;         // left edge (the pen position for a glyph)
    float baseline = 0;  // from the top of the rectangle, downwards
    float width = 0;     // advance of a glyph; drawn width of a picture
    float height = 0;    // pictures only
};

struct TextLine {
    float x = 0;      // left edge after alignment
    float width = 0;  // without trailing spaces
    float baseline = 0;
    int firstItem = 0;
    int itemCount = 0;
};

struct TextLayoutResult {
    std::vector<LaidOutItem> items;
    std::vector<TextLine> lines;
    float fontSize = 0;
    float ascent = 0;
    float descent = 0;
    Vec2 size;               // widest line, height of all lines
    bool splitWord = false;  // some word did not fit a line and was split

    // Nothing overflows the rectangle and no word had to be split.
    bool Fits(Vec2 rect) const {
        return !splitWord && size.x <= rect.x + 1e-3f && size.y <= rect.y + 1e-3f;
    }
};

// The working buffers of a layout. A text that is laid out again and again
// (a recycled list cell showing another number) keeps one, so that once the
// buffers have grown a new layout allocates nothing.
struct TextLayoutScratch {
    struct Piece {
        int element;
        float advance;
        float height;  // pictures
        bool space;
    };
    struct LineSpan {
        size_t begin, end;  // into pieces
        float contentEnd;   // after the last piece that is not a space
    };
    std::vector<Piece> pieces;  // every line's, in order
    std::vector<float> starts;  // where each piece starts on its line
    std::vector<Piece> word;
    std::vector<LineSpan> lines;
};

class TextLayout {
  public:
    // Width over height of a picture element; when not given, pictures are
    // square.
    using SpriteAspect = std::function<float(const TextElement&)>;

    // An empty result when there are no metrics (no font could be opened).
    static TextLayoutResult Build(std::span<const TextElement> elements,
                                  const TextLayoutSettings& settings, const FontMetrics* metrics,
                                  const SpriteAspect& spriteAspect = {});
    // The same into `out`, reusing its storage and that of `scratch`.
    static void BuildInto(std::span<const TextElement> elements, const TextLayoutSettings& settings,
                          const FontMetrics* metrics, const SpriteAspect& spriteAspect,
                          TextLayoutScratch& scratch, TextLayoutResult& out);
};

}  // namespace engine
