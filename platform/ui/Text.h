#pragma once
// A text in a UI rectangle: a font size in canvas units, a colour, an
// alignment, word wrapping within the rectangle and a line spacing. With
// richText, <sprite=N> draws the N-th picture of `sprites` inline at the
// line's height and <color=#RRGGBB>...</color> colours a part (see
// RichText.h). maxVisibleCharacters shows only the first characters (a
// typewriter drives it). With autoSize, the font shrinks (down to
// minFontSize) until the text fits its rectangle.
//
// The layout depends only on canvas units, so a line breaks at the same
// word on every screen; glyphs are drawn at the pixel size the screen needs.
// With no font available, nothing is drawn (the log says why once).
#include <string>
#include <vector>

#include "platform/text/FontLibrary.h"
#include "platform/text/RichText.h"
#include "platform/text/TextAnchor.h"
#include "platform/text/TextLayout.h"
#include "platform/ui/Graphic.h"

namespace engine {

class SpriteLookup;
struct GlyphEntry;

class Text final : public Graphic {
    KV_COMPONENT(Text)

  public:
    std::string text;
    std::string font;  // a fontconfig pattern; empty: the game's bold sans
    float fontSize = 48;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;
    float lineSpacing = 1;
    bool richText = true;
    bool autoSize = false;
    float minFontSize = 18;
    std::vector<std::string> sprites;  // the pictures <sprite=N> names
    int maxVisibleCharacters = -1;     // negative: all

    template <typename V>
    void Reflect(V& v) {
        ReflectGraphic(v);
        v("text", text);
        v("font", font);
        v("fontSize", fontSize);
        v("alignment", alignment);
        v("wrap", wrap);
        v("lineSpacing", lineSpacing);
        v("richText", richText);
        v("autoSize", autoSize);
        v("minFontSize", minFontSize);
        v("sprites", sprites);
        v("maxVisibleCharacters", maxVisibleCharacters);
    }

    // The characters of the text (tags read, see RichText.h); needs no font.
    const std::vector<TextElement>& elements() const;
    int characterCount() const { return static_cast<int>(elements().size()); }

    // The layout in the current rectangle. Pictures keep their aspect when a
    // lookup is given, else they are square.
    const TextLayoutResult& layout(FontLibrary& fonts = FontLibrary::Shared(),
                                   const SpriteLookup* spriteLookup = nullptr);
    // The width of the text on one line, and its height when wrapped at the
    // current width.
    float preferredWidth(FontLibrary& fonts = FontLibrary::Shared());
    float preferredHeight(FontLibrary& fonts = FontLibrary::Shared());

    void Draw(UiDrawContext& context, const UiNode& node) override;

    Text() = default;
    Text(const Text& o);

  private:
    struct LayoutKey {
        std::string text;
        bool richText = true;
        const FontFace* face = nullptr;
        const SpriteLookup* lookup = nullptr;
        std::vector<std::string> sprites;
        TextLayoutSettings settings;
        bool autoSize = false;
        float minFontSize = 0;
    };
    bool LayoutIsFor(const FontFace* face, const SpriteLookup* lookup, Vec2 size) const;
    const TextLayoutResult& LayoutFor(Vec2 size, FontLibrary& fonts, const SpriteLookup* lookup);
    TextLayoutResult Build(const TextLayoutSettings& settings, const FontFace* face,
                           const SpriteLookup* lookup) const;
    // Into m_layout, reusing its storage and m_scratch's.
    void BuildLayout(const TextLayoutSettings& settings, const FontFace* face,
                     const SpriteLookup* lookup);

    mutable std::string m_parsedText;
    mutable bool m_parsedRich = true;
    mutable bool m_parsed = false;
    mutable std::vector<TextElement> m_elements;
    bool m_hasLayout = false;
    LayoutKey m_layoutKey;
    TextLayoutResult m_layout;
    TextLayoutScratch m_scratch;
    std::vector<char32_t> m_codepoints;
    std::vector<const GlyphEntry*> m_glyphs;
    bool m_reportedBadSprite = false;
};

}  // namespace engine
