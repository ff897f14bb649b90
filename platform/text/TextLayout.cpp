/*
 * Lays text out in two stages. The first walks the elements in order, measuring words and
 * appending pieces to the current line, which it closes at a line break or where the next word
 * would overflow. The second runs once all lines are known, since alignment needs each line's
 * width and the number of lines, and turns the pieces into positioned items. Both stages share the
 * scratch buffers, where pieces and starts run in parallel and each line is an index range.
 */
#include "platform/text/TextLayout.h"

#include <limits>

namespace engine {

namespace {

using Piece = TextLayoutScratch::Piece;

// Lines are spans of one flat list of pieces, so that a build into kept
// scratch buffers allocates nothing once they have grown.
class Builder {
  public:
    // Clearing keeps the buffers' capacity. Without wrapping the maximum width is infinite, so the
    // same overflow tests never end a line. Settings, metrics and aspect are held by reference and
    // must outlive the builder.
    Builder(std::span<const TextElement> elements, const TextLayoutSettings& s,
            const FontMetrics& m, const TextLayout::SpriteAspect& aspect,
            TextLayoutScratch& scratch)
        : m_elements(elements), m_settings(s), m_metrics(m), m_aspect(aspect), m_s(scratch) {
        m_boxHeight = m.Ascent(s.fontSize) + m.Descent(s.fontSize);
        m_maxWidth = s.wrap ? std::max(0.0f, s.size.x) : std::numeric_limits<float>::infinity();
        m_s.pieces.clear();
        m_s.starts.clear();
        m_s.word.clear();
        m_s.lines.clear();
    }

    void Run(TextLayoutResult& out) {
        size_t i = 0;
        while (i < m_elements.size()) {
            const TextElement& e = m_elements[i];
            if (e.kind == TextElement::Kind::LineBreak) {
                EndLine(false);
                ++i;
            } else if (e.IsSpace()) {
                // Spaces that would open a wrapped line are dropped, while those at the start of
                // the text or after a line break stay as indentation.
                if (!(m_lineWrapped && LineEmpty())) Append(MakePiece(static_cast<int>(i)));
                ++i;
            } else {
                size_t j = i;
                while (j < m_elements.size() &&
                       m_elements[j].kind != TextElement::Kind::LineBreak &&
                       !m_elements[j].IsSpace())
                    ++j;
                PlaceWord(i, j);
                i = j;
            }
        }
        // Closes the last line, which no break has ended. Text that ends in a line break therefore
        // gets an empty line after it, and empty text gets no line.
        if (!m_elements.empty()) EndLine(false);
        Finish(out);
    }

  private:
    bool LineEmpty() const { return m_s.pieces.size() == m_lineBegin; }

    // Spaces alone do not count, so a line broken for width holds at least one piece that is not a
    // space. This keeps a rectangle narrower than one character from producing empty lines.
    bool LineHasContent() const {
        for (size_t k = m_lineBegin; k < m_s.pieces.size(); ++k)
            if (!m_s.pieces[k].space) return true;
        return false;
    }

    Piece MakePiece(int index) const {
        const TextElement& e = m_elements[static_cast<size_t>(index)];
        if (e.kind == TextElement::Kind::Sprite) {
            float aspect = m_aspect ? m_aspect(e) : 1.0f;
            // Written as a negation so that NaN, like zero and negatives, falls back to a square.
            if (!(aspect > 0)) aspect = 1;
            return {index, m_boxHeight * aspect, m_boxHeight, false};
        }
        return {index, m_metrics.Advance(e.codepoint, m_settings.fontSize), 0, e.IsSpace()};
    }

    // Needs the line as it stands before `next` is added. The first piece of a line and pieces
    // beside a picture get no kerning.
    float KernBefore(const Piece& next) const {
        if (LineEmpty()) return 0;
        const TextElement& a = m_elements[static_cast<size_t>(m_s.pieces.back().element)];
        const TextElement& b = m_elements[static_cast<size_t>(next.element)];
        if (a.kind != TextElement::Kind::Glyph || b.kind != TextElement::Kind::Glyph) return 0;
        return m_metrics.Kerning(a.codepoint, b.codepoint, m_settings.fontSize);
    }

    void Append(const Piece& p) {
        m_pen += KernBefore(p);
        m_s.pieces.push_back(p);
        // Remember where this piece starts: the kerning moved the pen.
        m_s.starts.push_back(m_pen);
        m_pen += p.advance;
        if (!p.space) m_contentEnd = m_pen;
    }

    // Places elements [begin, end), a non-empty run without spaces or line breaks, after measuring
    // it whole. With a limit of 100 and the pen at 70, a word of width 40 would reach 110, so it
    // moves to the next line.
    void PlaceWord(size_t begin, size_t end) {
        std::vector<Piece>& word = m_s.word;
        word.clear();
        float width = 0;
        for (size_t k = begin; k < end; ++k) {
            Piece p = MakePiece(static_cast<int>(k));
            if (!word.empty()) {
                const TextElement& a = m_elements[static_cast<size_t>(word.back().element)];
                const TextElement& b = m_elements[k];
                if (a.kind == TextElement::Kind::Glyph && b.kind == TextElement::Kind::Glyph)
                    width += m_metrics.Kerning(a.codepoint, b.codepoint, m_settings.fontSize);
            }
            width += p.advance;
            word.push_back(p);
        }
        const float kern = KernBefore(word.front());
        if (LineHasContent() && m_pen + kern + width > m_maxWidth + kSlack) EndLine(true);
        if (m_pen + width <= m_maxWidth + kSlack) {
            for (const Piece& p : word) Append(p);
            return;
        }
        // Wider than a whole line: split between characters.
        for (const Piece& p : word) {
            // With a limit of 100 and characters 30 wide, three reach 90 and the fourth would
            // reach 120, so it opens a new line. A character too wide for any line is still
            // placed, and overflows.
            if (LineHasContent() && m_pen + KernBefore(p) + p.advance > m_maxWidth + kSlack) {
                EndLine(true);
                m_splitWord = true;
            }
            Append(p);
        }
    }

    // `wrapped` tells a break made for width from one in the text, which decides whether the next
    // line drops its leading spaces.
    void EndLine(bool wrapped) {
        m_s.lines.push_back({m_lineBegin, m_s.pieces.size(), m_contentEnd});
        m_lineBegin = m_s.pieces.size();
        m_pen = 0;
        m_contentEnd = 0;
        m_lineWrapped = wrapped;
    }

    void Finish(TextLayoutResult& r) {
        r.items.clear();
        r.lines.clear();
        const TextLayoutSettings& s = m_settings;
        r.fontSize = s.fontSize;
        r.ascent = m_metrics.Ascent(s.fontSize);
        r.descent = m_metrics.Descent(s.fontSize);
        r.size = {};
        r.splitWord = false;
        const float advance = m_metrics.LineHeight(s.fontSize) * s.lineSpacing;
        const size_t n = m_s.lines.size();
        if (n == 0) return;
        // The first line takes ascent plus descent and each further one a line advance. With 40,
        // 10 and 60, three lines total 170; centered in a height of 200, top is 15 and the
        // baselines are 55, 115 and 175.
        const float total = r.ascent + r.descent + advance * static_cast<float>(n - 1);
        const int vertical = VerticalPart(s.alignment);
        const float top = vertical == 0   ? 0
                          : vertical == 1 ? (s.size.y - total) * 0.5f
                                          : s.size.y - total;
        const int horizontal = HorizontalPart(s.alignment);
        float widest = 0;
        for (size_t k = 0; k < n; ++k) {
            const TextLayoutScratch::LineSpan& line = m_s.lines[k];
            TextLine out;
            out.width = line.contentEnd;
            out.x = horizontal == 0   ? 0
                    : horizontal == 1 ? (s.size.x - out.width) * 0.5f
                                      : s.size.x - out.width;
            out.baseline = top + r.ascent + advance * static_cast<float>(k);
            out.firstItem = static_cast<int>(r.items.size());
            widest = std::max(widest, out.width);
            for (size_t p = line.begin; p < line.end; ++p) {
                const Piece& piece = m_s.pieces[p];
                // Spaces give no item; their advance is already in the starts of the pieces after
                // them.
                if (piece.space) continue;
                LaidOutItem item;
                item.element = piece.element;
                item.line = static_cast<int>(k);
                item.x = out.x + m_s.starts[p];
                item.baseline = out.baseline;
                item.width = piece.advance;
                item.height = piece.height;
                r.items.push_back(item);
            }
            out.itemCount = static_cast<int>(r.items.size()) - out.firstItem;
            r.lines.push_back(out);
        }
        r.size = {widest, total};
        r.splitWord = m_splitWord;
    }

    // Absorbs rounding in summed advances, so that text exactly as wide as the rectangle is not
    // wrapped.
    static constexpr float kSlack = 1e-3f;

    std::span<const TextElement> m_elements;
    const TextLayoutSettings& m_settings;
    const FontMetrics& m_metrics;
    const TextLayout::SpriteAspect& m_aspect;
    TextLayoutScratch& m_s;
    float m_boxHeight = 0;
    float m_maxWidth = 0;
    size_t m_lineBegin = 0;
    float m_pen = 0;         // after the line's last piece, trailing spaces included
    float m_contentEnd = 0;  // after its last piece that is not a space
    bool m_lineWrapped = false;
    bool m_splitWord = false;
};

}  // namespace

TextLayoutResult TextLayout::Build(std::span<const TextElement> elements,
                                   const TextLayoutSettings& settings, const FontMetrics* metrics,
                                   const SpriteAspect& spriteAspect) {
    TextLayoutScratch scratch;
    TextLayoutResult result;
    BuildInto(elements, settings, metrics, spriteAspect, scratch, result);
    return result;
}

void TextLayout::BuildInto(std::span<const TextElement> elements,
                           const TextLayoutSettings& settings, const FontMetrics* metrics,
                           const SpriteAspect& spriteAspect, TextLayoutScratch& scratch,
                           TextLayoutResult& out) {
    // The result may still hold an earlier layout, so every field is reset.
    if (!metrics) {
        out.items.clear();
        out.lines.clear();
        out.fontSize = out.ascent = out.descent = 0;
        out.size = {};
        out.splitWord = false;
        return;
    }
    Builder(elements, settings, *metrics, spriteAspect, scratch).Run(out);
}

}  // namespace engine
