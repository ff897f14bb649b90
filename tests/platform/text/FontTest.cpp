/*
 * Runs the text code on a real font found through fontconfig: locating the file, opening it as a
 * face, rasterizing glyphs, wrapping lines and packing glyphs into texture pages. Tests that need
 * the font take the library's default face first and stop if it is null, so a missing font shows
 * up as a plain failure. Texture work goes to a RecordingRenderDevice, whose stored pixels and
 * counts of updates and destroyed textures are then checked. The two tests that use GlyphAtlas
 * directly feed it bitmaps of a fixed size and need no font.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "../ui/RecordingRenderDevice.h"
#include "platform/text/FontLibrary.h"
#include "platform/text/FontLocator.h"
#include "platform/text/GlyphCache.h"
#include "platform/text/TextLayout.h"

using namespace engine;
using namespace engine::testing;

TEST(FontLocator, FontconfigFindsTheGamesFont) {
    const std::string file = FontLocator::Match(FontLocator::kDefaultPattern);
    ASSERT_FALSE(file.empty())
        << "fontconfig found no \"DejaVu Sans:bold\" (is fonts-dejavu-core installed?)";
    EXPECT_TRUE(std::filesystem::is_regular_file(file));
    // Fontconfig answers with a near match when it lacks the font asked for, so a non-empty result
    // alone would not prove that this font was found.
    EXPECT_EQ(std::filesystem::path(file).filename(), "DejaVuSans-Bold.ttf");
    EXPECT_FALSE(FontLocator::Match(FontLocator::kGenericPattern).empty());

    const auto candidates = FontLocator::DefaultCandidates();
    ASSERT_FALSE(candidates.empty());
    EXPECT_EQ(candidates.front(), file);
    EXPECT_EQ(candidates.back(), FontLocator::kFallbackFile);
}

TEST(FontLibrary, OpensTheDefaultFontAndFallsBackForUnknownPatterns) {
    FontLibrary fonts;
    FontFace* face = fonts.Get();
    ASSERT_NE(face, nullptr);
    // Compares addresses: an empty pattern must give back the face already opened, not a second
    // copy.
    EXPECT_EQ(fonts.Get(""), face);
    EXPECT_GT(face->Ascent(100), 50);
    EXPECT_GT(face->Descent(100), 5);
    EXPECT_GT(face->LineHeight(100), face->Ascent(100));
    // Metrics are linear in the size: layout does not depend on the screen.
    EXPECT_FLOAT_EQ(face->Advance(U'W', 80), 2 * face->Advance(U'W', 40));
    EXPECT_GT(face->Advance(U'W', 40), face->Advance(U'i', 40));
    EXPECT_TRUE(face->HasGlyph(U'A'));
    // Non-null is all that is asked, so this holds whether or not the monospaced font is
    // installed.
    EXPECT_NE(fonts.Get("DejaVu Sans Mono"), nullptr);
}

TEST(FontLibrary, NoFontMeansNoTextAndAClearMessageNotACrash) {
    // A candidate list with one missing path leaves the library without a font, whatever the
    // machine has installed.
    FontLibrary fonts({"/nonexistent/kelvadi/NoSuchFont.ttf"});
    EXPECT_EQ(fonts.Get(), nullptr);
    EXPECT_EQ(fonts.Get(), nullptr) << "asked again: still none, reported once";
    EXPECT_EQ(fonts.LoadFile("/nonexistent/other.ttf"), nullptr);
    const auto els = RichText::Parse("Level 1");
    // Layout accepts the null face and places nothing, so text code can pass on the library's
    // answer unchecked.
    EXPECT_TRUE(TextLayout::Build(els, {48, {500, 100}}, fonts.Get()).items.empty());
}

TEST(FontLibrary, GlyphsAreRasterizedOnTheBaseline) {
    FontLibrary fonts;
    FontFace* face = fonts.Get();
    ASSERT_NE(face, nullptr);
    GlyphBitmap a, g, space;
    ASSERT_TRUE(face->Rasterize(U'A', 64, a));
    ASSERT_TRUE(face->Rasterize(U'g', 64, g));
    // A space has no ink, so false is the right answer here and no bitmap is expected.
    EXPECT_FALSE(face->Rasterize(U' ', 64, space));
    EXPECT_GT(a.width, 20);
    // The top is measured upwards from the baseline, so top minus height is the bitmap's lower
    // edge: about 0 for a letter standing on the line, negative for one that reaches below.
    EXPECT_NEAR(a.top - a.height, 0, 1) << "'A' stands on the baseline";
    EXPECT_LT(g.top - g.height, -5) << "'g' hangs below it";
    EXPECT_NEAR(a.top, 0.72f * 64, 4) << "cap height of DejaVu Sans";
    // One coverage value per pixel, with no padding at the row ends.
    EXPECT_EQ(a.coverage.size(), static_cast<size_t>(a.width * a.height));
}

TEST(TextLayout, ALongStringInANarrowRectWrapsIntoLinesThatFit) {
    FontLibrary fonts;
    FontFace* face = fonts.Get();
    ASSERT_NE(face, nullptr);
    const auto els = RichText::Parse(
        "Drag the ball back and let go to shoot it at the targets on the other side");
    // Even the widest rectangle is too narrow for the whole sentence, and the narrowest still
    // holds its longest word, so wrapping must happen without a split.
    for (float width : {300.0f, 520.0f, 900.0f}) {
        const auto r = TextLayout::Build(els, {48, {width, 2000}}, face);
        EXPECT_GT(r.lines.size(), 1u) << width;
        EXPECT_FALSE(r.splitWord) << width;
        for (const TextLine& l : r.lines) {
            EXPECT_LE(l.width, width) << width;
            EXPECT_GT(l.width, 0) << width;
        }
        // The sentence has 58 letters and 16 spaces; spaces get no item, so the count is the same
        // at each width.
        EXPECT_EQ(r.items.size(), 58u) << "every visible glyph placed once";
    }
}

TEST(GlyphCache, KeepsOnePagePerSizeAndDropsTheLeastRecentlyUsed) {
    FontLibrary fonts;
    FontFace* face = fonts.Get();
    ASSERT_NE(face, nullptr);
    RecordingRenderDevice device;
    {
        // Lives in its own block so that its destructor runs before the device is checked for
        // leftover textures. It may hold two pages.
        GlyphCache cache(device, 2);
        const std::u32string text = U"Hello";
        std::vector<const GlyphEntry*> entries;
        const TextureId page = cache.Prepare(*face, 32, text, entries);
        ASSERT_NE(page, 0u);
        ASSERT_EQ(entries.size(), 5u);
        EXPECT_EQ(entries[2], entries[3]) << "one entry per glyph";
        const int updatesBefore = device.textures.at(page).updates;
        EXPECT_EQ(cache.Prepare(*face, 32, text, entries), page);
        EXPECT_EQ(device.textures.at(page).updates, updatesBefore) << "nothing new, no upload";
        // The glyph's pixels are in the page: white with coverage as alpha.
        const auto& t = device.textures.at(page);
        const GlyphEntry& h = *entries[0];
        // Texture coordinates are fractions of the page, so multiplying by the page size gives the
        // glyph's corner in pixels, and half its size leads to the middle.
        const int x = static_cast<int>(h.uvTopLeft.x * t.width) + h.width / 2;
        const int y = static_cast<int>(h.uvTopLeft.y * t.height) + h.height / 2;
        // Four bytes per pixel, row after row; the alpha byte is the fourth.
        const size_t at = (static_cast<size_t>(y) * t.width + x) * 4;
        EXPECT_EQ(t.rgba[at], 255);
        EXPECT_GT(t.rgba[at + 3], 128) << "the middle of the H's bar";
        const size_t corner = t.rgba.size() - 4;  // far from every glyph
        EXPECT_EQ((std::vector<uint8_t>(t.rgba.begin() + corner, t.rgba.end())),
                  (std::vector<uint8_t>{255, 255, 255, 0}))
            << "the rest of the page is white without coverage";

        cache.Prepare(*face, 48, text, entries);
        EXPECT_EQ(cache.pageCount(), 2u);
        // Sizes 32 and 48 already fill the two pages, so a third size has to push one out.
        cache.Prepare(*face, 64, text, entries);
        EXPECT_EQ(cache.pageCount(), 2u);
        EXPECT_EQ(device.destroyed, 1);
        EXPECT_EQ(device.textures.count(page), 0u) << "32 px was the oldest";
    }
    EXPECT_TRUE(device.textures.empty()) << "the cache gives its textures back";
}

TEST(GlyphCache, APageIsAsTallAsItsShelvesAndItsGlyphsFollowWhenItGrows) {
    GlyphAtlas atlas(16, 256);
    GlyphBitmap glyph;
    glyph.width = 100;
    glyph.height = 20;
    glyph.coverage.assign(100 * 20, 255);
    // The pointer is kept across later calls to Add, so entries must stay where they are in memory
    // while the page grows.
    const GlyphEntry* first = atlas.Add(U'a', glyph);
    ASSERT_NE(first, nullptr);
    // 20 rows and 1 of padding make 21, rounded up to 32.
    EXPECT_EQ(atlas.height(), 32) << "one shelf and its padding row, in steps of 16";
    atlas.Add(U'b', glyph);
    atlas.Add(U'c', glyph);  // opens a second shelf
    // Two glyphs of 100 fit side by side in 256, a third does not. Two shelves of 21 rows make 42,
    // rounded up to 48.
    EXPECT_EQ(atlas.height(), 48);
    // The first glyph's texture coordinates still land on its own rows.
    EXPECT_FLOAT_EQ(first->uvTopLeft.y * static_cast<float>(atlas.height()), 0.0f);
    // The same 20 rows were 20/32 of the page at first and are 20/48 now, so the stored coordinate
    // has to change with the height.
    EXPECT_FLOAT_EQ(first->uvBottomRight.y * static_cast<float>(atlas.height()), 20.0f);
    const GlyphEntry* third = atlas.Find(U'c');
    EXPECT_FLOAT_EQ(third->uvTopLeft.y * static_cast<float>(atlas.height()), 21.0f);

    RecordingRenderDevice device;
    const TextureId page = atlas.Upload(device);
    EXPECT_EQ(device.textures.at(page).height, 48);
    // Joins 'c' on the second shelf, so this glyph alone would not make the page taller.
    atlas.Add(U'd', glyph);
    atlas.Add(U'e', glyph);  // a third shelf: the texture is made again, taller
    const TextureId taller = atlas.Upload(device);
    // The old texture is gone after growing, so a caller must use the id returned by the latest
    // Upload.
    EXPECT_EQ(device.textures.count(page), 0u);
    EXPECT_EQ(device.textures.at(taller).height, 64);
    EXPECT_EQ(device.textures.at(taller).width, 256);
    // The atlas was declared before the device and so outlives it; the texture has to go back
    // while the device still exists.
    atlas.ReleaseTexture(device);
}

TEST(GlyphCache, AFullPageStartsAfreshWithTheGlyphsInUse) {
    GlyphAtlas atlas(16, 256);
    GlyphBitmap big;
    big.width = big.height = 100;
    big.coverage.assign(100 * 100, 255);
    EXPECT_NE(atlas.Add(U'a', big), nullptr);
    EXPECT_NE(atlas.Add(U'b', big), nullptr);
    EXPECT_NE(atlas.Add(U'c', big), nullptr);
    EXPECT_NE(atlas.Add(U'd', big), nullptr);
    // Two across and two down fill the page; a fifth would need 300 pixels one way.
    EXPECT_EQ(atlas.Add(U'e', big), nullptr) << "a 256 page holds four of these";
    EXPECT_EQ(atlas.Add(U'a', big), atlas.Find(U'a')) << "already there";
    atlas.Clear();
    EXPECT_EQ(atlas.Find(U'a'), nullptr);
    // Clear frees the space as well as the lookup, so the glyph refused before now fits.
    EXPECT_NE(atlas.Add(U'e', big), nullptr);
}
