/*
 * Checks how marked-up UTF-8 text becomes a list of elements: glyphs, sprites and line breaks,
 * with colours attached. Most tests flatten the parsed list into one string through Codepoints and
 * compare that, then look at single elements for what the string cannot show, such as colours and
 * sprite indices.
 */
#include <gtest/gtest.h>

#include "platform/text/RichText.h"

using namespace engine;
using Kind = TextElement::Kind;

namespace {

// A sprite becomes '#' and whatever is neither glyph nor sprite becomes a newline. A '#' typed in
// the text looks the same as a sprite here, so tests that care also check the kind.
std::u32string Codepoints(const std::vector<TextElement>& els) {
    std::u32string s;
    for (const auto& e : els)
        s += e.kind == Kind::Glyph ? e.codepoint : e.kind == Kind::Sprite ? U'#' : U'\n';
    return s;
}

}  // namespace

TEST(RichText, SpriteTagsAreOneCharacterEach) {
    const auto els = RichText::Parse("Use <sprite=0> to see the way");
    EXPECT_EQ(Codepoints(els), U"Use # to see the way");
    EXPECT_EQ(RichText::CountCharacters("Use <sprite=0> to see the way"), 20);
    // "Use " fills elements 0 to 3, so the sprite is element 4.
    ASSERT_EQ(els[4].kind, Kind::Sprite);
    EXPECT_EQ(els[4].spriteIndex, 0);

    const auto named = RichText::Parse("<sprite name=\"icon_hint\"><sprite=12>");
    ASSERT_EQ(named.size(), 2u);
    EXPECT_EQ(named[0].spriteName, "icon_hint");
    EXPECT_EQ(named[1].spriteIndex, 12);
}

TEST(RichText, ColourTagsNestAndEnd) {
    const auto els = RichText::Parse("a<color=#FF0000>b<color=#00FF0080>c</color>d</color>e");
    EXPECT_EQ(Codepoints(els), U"abcde");
    EXPECT_FALSE(els[0].hasColor);
    EXPECT_EQ(els[1].color, Color::FromBytes(255, 0, 0));
    EXPECT_EQ(els[2].color, Color::FromBytes(0, 255, 0, 128));
    // Closing the inner tag brings back the enclosing red, not the default.
    EXPECT_EQ(els[3].color, Color::FromBytes(255, 0, 0));
    EXPECT_FALSE(els[4].hasColor);
    EXPECT_EQ(RichText::Parse("<color=yellow>x")[0].color, Color::FromBytes(255, 255, 0));
}

TEST(RichText, AnythingElseInBracketsIsText) {
    struct Case {
        const char* text;
        std::u32string shown;
    };
    const Case cases[] = {
        {"<b>bold</b>", U"bold"},
        {"a < b > c", U"a < b > c"},
        {"<sprite=x>", U"<sprite=x>"},
        {"<sprite=-1>", U"<sprite=-1>"},
        {"<color=#12>no</color>", U"<color=#12>no"},
        {"<unknown>", U"<unknown>"},
        {"<<sprite=1>", U"<#"},
        {"tab\there\r\n", U"tab here\n"},
    };
    // A malformed opening colour tag stays visible while its closing tag still disappears; in
    // "<<sprite=1>" the first bracket is text and the tag starts at the second. A tab turns into a
    // space and a carriage return is dropped.
    for (const Case& c : cases) EXPECT_EQ(Codepoints(RichText::Parse(c.text)), c.shown) << c.text;
    EXPECT_EQ(Codepoints(RichText::Parse("<b>x</b>", false)), U"<b>x</b>")
        << "plain text keeps tags";
}

TEST(RichText, Utf8IsDecodedAndBadBytesAreReplaced) {
    EXPECT_EQ(Codepoints(RichText::Parse("h\xC3\xA9llo \xE2\x82\xAC \xF0\x9F\x8E\x89")),
              U"h\u00e9llo \u20ac \U0001F389");
    // The literal is split because 'b' is a hex digit and would otherwise be read as part of the
    // escape. The final byte starts a two-byte sequence that never ends.
    EXPECT_EQ(Codepoints(RichText::Parse("a\xFF"
                                         "b\xC3")),
              U"a\uFFFDb\uFFFD");
    EXPECT_EQ(Codepoints(RichText::Parse("\xC0\x80")), U"\uFFFD") << "overlong";
}
