#include "platform/text/TextLayout.h"

#include <limits>

namespace engine {

namespace {

struct Piece {
    int element;
    float advance;
    float height;  // pictures
    bool space;
};

struct Line {
    std::vector<Piece> pieces;
    float pen = 0;         // after the last piece, trailing spaces included
    float contentEnd = 0;  // after the last piece that is not a space

    bool HasContent() const {
        for (const Piece& p : pieces)
            if (!p.space) return true;
        return false;
    }
};

class Builder {
  public:
    Builder(std::span<const TextElement> elements, const TextLayoutSettings& s,
            const FontMetrics& m, const TextLayout::SpriteAspect& aspect)
        : m_elements(elements), m_settings(s), m_metrics(m), m_aspect(aspect) {
        m_boxHeight = m.Ascent(s.fontSize) + m.Descent(s.fontSize);
        m_maxWidth = s.wrap ? std::max(0.0f, s.size.x) : std::numeric_limits<float>::infinity();
    }

    TextLayoutResult Run() {
        size_t i = 0;
        while (i < m_elements.size()) {
            const TextElement& e = m_elements[i];
            if (e.kind == TextElement::Kind::LineBreak) {
                EndLine(false);
                ++i;
            } else if (e.IsSpace()) {
                if (!(m_lineWrapped && m_line.pieces.empty()))
                    Append(MakePiece(static_cast<int>(i)));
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
        if (!m_elements.empty()) EndLine(false);
        return Finish();
    }

  private:
    Piece MakePiece(int index) const {
        const TextElement& e = m_elements[static_cast<size_t>(index)];
        if (e.kind == TextElement::Kind::Sprite) {
            float aspect = m_aspect ? m_aspect(e) : 1.0f;
            if (!(aspect > 0)) aspect = 1;
            return {index, m_boxHeight * aspect, m_boxHeight, false};
        }
        return {index, m_metrics.Advance(e.codepoint, m_settings.fontSize), 0, e.IsSpace()};
    }

    float KernBefore(const Piece& next) const {
        if (m_line.pieces.empty()) return 0;
        const TextElement& a = m_elements[static_cast<size_t>(m_line.pieces.back().element)];
        const TextElement& b = m_elements[static_cast<size_t>(next.element)];
        if (a.kind != TextElement::Kind::Glyph || b.kind != TextElement::Kind::Glyph) return 0;
        return m_metrics.Kerning(a.codepoint, b.codepoint, m_settings.fontSize);
    }

    void Append(const Piece& p) {
        m_line.pen += KernBefore(p);
        m_line.pieces.push_back(p);
        // Remember where this piece starts: the kerning moved the pen.
        m_starts.push_back(m_line.pen);
        m_line.pen += p.advance;
        if (!p.space) m_line.contentEnd = m_line.pen;
    }

    void PlaceWord(size_t begin, size_t end) {
        std::vector<Piece> word;
        word.reserve(end - begin);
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
        if (m_line.HasContent() && m_line.pen + kern + width > m_maxWidth + kSlack) EndLine(true);
        if (m_line.pen + width <= m_maxWidth + kSlack) {
            for (const Piece& p : word) Append(p);
            return;
        }
        // Wider than a whole line: split between characters.
        for (const Piece& p : word) {
            if (m_line.HasContent() &&
                m_line.pen + KernBefore(p) + p.advance > m_maxWidth + kSlack) {
                EndLine(true);
                m_splitWord = true;
            }
            Append(p);
        }
    }

    void EndLine(bool wrapped) {
        Line done = std::move(m_line);
        std::vector<float> starts = std::move(m_starts);
        m_line = Line{};
        m_starts.clear();
        m_finished.push_back({std::move(done), std::move(starts)});
        m_lineWrapped = wrapped;
    }

    TextLayoutResult Finish() {
        TextLayoutResult r;
        const TextLayoutSettings& s = m_settings;
        r.fontSize = s.fontSize;
        r.ascent = m_metrics.Ascent(s.fontSize);
        r.descent = m_metrics.Descent(s.fontSize);
        const float advance = m_metrics.LineHeight(s.fontSize) * s.lineSpacing;
        const size_t n = m_finished.size();
        if (n == 0) return r;
        const float total = r.ascent + r.descent + advance * static_cast<float>(n - 1);
        const int vertical = VerticalPart(s.alignment);
        const float top = vertical == 0   ? 0
                          : vertical == 1 ? (s.size.y - total) * 0.5f
                                          : s.size.y - total;
        const int horizontal = HorizontalPart(s.alignment);
        float widest = 0;
        for (size_t k = 0; k < n; ++k) {
            const auto& [line, starts] = m_finished[k];
            TextLine out;
            out.width = line.contentEnd;
            out.x = horizontal == 0   ? 0
                    : horizontal == 1 ? (s.size.x - out.width) * 0.5f
                                      : s.size.x - out.width;
            out.baseline = top + r.ascent + advance * static_cast<float>(k);
            out.firstItem = static_cast<int>(r.items.size());
            widest = std::max(widest, out.width);
            for (size_t p = 0; p < line.pieces.size(); ++p) {
                const Piece& piece = line.pieces[p];
                if (piece.space) continue;
                LaidOutItem item;
                item.element = piece.element;
                item.line = static_cast<int>(k);
                item.x = out.x + starts[p];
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
        return r;
    }

    static constexpr float kSlack = 1e-3f;

    std::span<const TextElement> m_elements;
    const TextLayoutSettings& m_settings;
    const FontMetrics& m_metrics;
    const TextLayout::SpriteAspect& m_aspect;
    float m_boxHeight = 0;
    float m_maxWidth = 0;
    Line m_line;
    std::vector<float> m_starts;
    std::vector<std::pair<Line, std::vector<float>>> m_finished;
    bool m_lineWrapped = false;
    bool m_splitWord = false;
};

}  // namespace

TextLayoutResult TextLayout::Build(std::span<const TextElement> elements,
                                   const TextLayoutSettings& settings, const FontMetrics* metrics,
                                   const SpriteAspect& spriteAspect) {
    if (!metrics) return {};
    return Builder(elements, settings, *metrics, spriteAspect).Run();
}

}  // namespace engine
