#pragma once
// Splits a UI string into the characters that are laid out, one element per
// character. With rich text on, these tags are read:
//   <sprite=N>               an inline picture: the N-th sprite of the text
//   <sprite name="icon">     an inline picture by sprite name
//   <color=#RRGGBB> or <color=#RRGGBBAA> or <color=red> ... </color>
//   <b> ... </b>             accepted; the game's font is already bold
// Anything else in angle brackets, a malformed tag included, is ordinary
// text. A picture counts as one character, as does every space and line
// break: that is what a typewriter reveals one by one.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace engine {

struct TextElement {
    enum class Kind : uint8_t { Glyph, Sprite, LineBreak };

    Kind kind = Kind::Glyph;
    char32_t codepoint = 0;
    int spriteIndex = -1;    // <sprite=N>
    std::string spriteName;  // <sprite name="...">
    bool hasColor = false;   // inside <color>
    Color color;

    bool IsSpace() const {
        return kind == Kind::Glyph && (codepoint == U' ' || codepoint == U'\t');
    }
};

class RichText {
  public:
    // UTF-8 in; bytes that are not UTF-8 read as U+FFFD. '\r' is dropped and
    // a tab reads as a space.
    static std::vector<TextElement> Parse(std::string_view text, bool rich = true);
    // The same into `out`, reusing its storage.
    static void ParseInto(std::string_view text, bool rich, std::vector<TextElement>& out);
    static int CountCharacters(std::string_view text, bool rich = true);
};

}  // namespace engine
