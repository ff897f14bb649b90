/*
 * Checks line breaking, alignment, kerning and inline sprites against exact positions, which the
 * round numbers of FakeFontMetrics make possible. Lay parses a string and lays it out at font size
 * 20; the tests then read items, lines and total size from the result. Positions are measured from
 * the rectangle's upper left corner, with y growing downwards.
 */
#include <gtest/gtest.h>

#include "FakeFontMetrics.h"
#include "platform/text/TextLayout.h"

using namespace engine;
using namespace engine::testing;

namespace {

// Font size 20: glyphs advance 10, lines are 24 apart, first baseline 16.
TextLayoutResult Lay(std::string_view text, Vec2 size, TextAnchor alignment = TextAnchor::UpperLeft,
                     bool wrap = true, float lineSpacing = 1,
                     const TextLayout::SpriteAspect& aspect = {}) {
    static FakeFontMetrics metrics;
    // The list is gone once Lay returns; tests use an item's element as an index into it.
    const auto els = RichText::Parse(text);
    return TextLayout::Build(els, {20, size, alignment, wrap, lineSpacing}, &metrics, aspect);
}

// Lets a test compare the number of lines and their widths in one step.
std::vector<float> LineWidths(const TextLayoutResult& r) {
    std::vector<float> w;
    for (const TextLine& l : r.lines) w.push_back(l.width);
    return w;
}

}  // namespace

TEST(TextLayout, InlineSpritesSitOnTheLineAtItsHeight) {
    const auto r = Lay("ab<sprite=0>cd", {500, 100});
    ASSERT_EQ(r.items.size(), 5u);
    const LaidOutItem& sprite = r.items[2];
    EXPECT_EQ(sprite.element, 2);
    EXPECT_FLOAT_EQ(sprite.x, 20);
    EXPECT_FLOAT_EQ(sprite.height, 20) << "ascent + descent";
    EXPECT_FLOAT_EQ(sprite.width, 20) << "square without a lookup";
    EXPECT_FLOAT_EQ(sprite.baseline, r.items[0].baseline);
    // Two glyphs of 10 and a sprite of 20 come before it.
    EXPECT_FLOAT_EQ(r.items[3].x, 40);

    // A wide picture keeps its aspect and pushes the rest along.
    const auto wide = Lay("ab<sprite=0>cd", {500, 100}, TextAnchor::UpperLeft, true, 1,
                          [](const TextElement&) { return 2.0f; });
    // Height 20 times aspect 2 gives 40, so the next glyph starts at 20 + 40 = 60.
    EXPECT_FLOAT_EQ(wide.items[2].width, 40);
    EXPECT_FLOAT_EQ(wide.items[3].x, 60);
    EXPECT_FLOAT_EQ(wide.size.x, 80);
}

TEST(TextLayout, WrapsAtSpacesAndSplitsWordsWiderThanALine) {
    struct Case {
        const char* text;
        float width;
        std::vector<float> lines;
        bool split;
    };
    const Case cases[] = {
        {"aaa bbb ccc", 200, {110}, false},          {"aaa bbb ccc", 75, {70, 30}, false},
        {"aaa bbb ccc", 69, {30, 30, 30}, false},    {"aaa bbb", 70, {70}, false},  // exactly fits
        {"abcdefghij", 45, {40, 40, 20}, true},      {"a\n\nb", 200, {10, 0, 10}, false},
        {"  indented\nline", 200, {100, 40}, false}, {"trailing   ", 200, {80}, false},
    };
    // With 10 per character, "aaa bbb" is 70 wide: it fits in 75 and in exactly 70, but 69 puts
    // one word on each line. A width of 45 holds four glyphs, so ten letters split into 40, 40 and
    // 20. Leading spaces count towards the width, trailing ones do not, and an empty line has
    // width 0.
    for (const Case& c : cases) {
        const auto r = Lay(c.text, {c.width, 500});
        EXPECT_EQ(LineWidths(r), c.lines) << c.text << " in " << c.width;
        EXPECT_EQ(r.splitWord, c.split) << c.text;
        for (const TextLine& l : r.lines) EXPECT_LE(l.width, c.width) << c.text;
    }
    // Without wrapping, one line however narrow the rectangle.
    EXPECT_EQ(LineWidths(Lay("aaa bbb ccc", {30, 500}, TextAnchor::UpperLeft, false)),
              std::vector<float>{110});
    // The space a line breaks at is not carried to the next line.
    const auto r = Lay("aaa bbb", {50, 500});
    EXPECT_FLOAT_EQ(r.items[3].x, 0);
    // The space has no item but does have an element, so item 3 is element 4.
    EXPECT_EQ(r.items[3].element, 4);
    EXPECT_EQ(r.items[3].line, 1);
}

TEST(TextLayout, AlignmentPlacesLinesInTheRectangle) {
    struct Case {
        TextAnchor alignment;
        float x;         // of the first line, "ab" (20 wide) in 100
        float baseline;  // of the first line; two lines are 44 tall in 100
    };
    const Case cases[] = {
        {TextAnchor::UpperLeft, 0, 16},     {TextAnchor::UpperCenter, 40, 16},
        {TextAnchor::UpperRight, 80, 16},   {TextAnchor::MiddleLeft, 0, 44},
        {TextAnchor::MiddleCenter, 40, 44}, {TextAnchor::LowerRight, 80, 72},
    };
    // The two lines take 20 + 24 = 44, which leaves 56 free. Middle alignment shifts them down by
    // 28, giving a first baseline of 28 + 16 = 44, and lower alignment by 56, giving 72. Across,
    // each line is placed by its own width: (100 - 20) / 2 = 40 when centred.
    for (const Case& c : cases) {
        const auto r = Lay("ab\nabcd", {100, 100}, c.alignment);
        ASSERT_EQ(r.lines.size(), 2u);
        EXPECT_FLOAT_EQ(r.lines[0].x, c.x) << static_cast<int>(c.alignment);
        EXPECT_FLOAT_EQ(r.lines[0].baseline, c.baseline) << static_cast<int>(c.alignment);
        EXPECT_FLOAT_EQ(r.lines[1].baseline - r.lines[0].baseline, 24);
    }
    // Spacing stretches the distance between lines, 24 * 1.5 = 36, and leaves the first baseline
    // at 16.
    EXPECT_FLOAT_EQ(
        Lay("ab\nabcd", {100, 100}, TextAnchor::UpperLeft, true, 1.5f).lines[1].baseline, 16 + 36);
    EXPECT_EQ(Lay("ab\nabcd", {100, 100}).size, Vec2(40, 44));
}

TEST(TextLayout, KerningAndEmptyInput) {
    const auto r = Lay("AVA", {500, 100});
    // The pair pulls 'V' back by 2, from 10 to 8. The following 'A' is one advance further, as
    // "VA" does not kern.
    EXPECT_FLOAT_EQ(r.items[1].x, 8);
    EXPECT_FLOAT_EQ(r.items[2].x, 18);
    EXPECT_TRUE(Lay("", {100, 100}).lines.empty());
    const auto els = RichText::Parse("no font");
    EXPECT_TRUE(TextLayout::Build(els, {}, nullptr).items.empty()) << "no metrics, no layout";
    // Fits: within the rectangle and nothing split.
    EXPECT_TRUE(Lay("aaa bbb", {70, 24}).Fits({70, 24}));
    // At 60 the text wraps into two lines, 44 tall, which is more than 24.
    EXPECT_FALSE(Lay("aaa bbb", {60, 24}).Fits({60, 24}));
    // Both lines fit in the height here, so the split word alone makes this false.
    EXPECT_FALSE(Lay("abcdefgh", {60, 100}).Fits({60, 100}));
}
