/*
 * Packs sprites into atlas pages and compares the result with the sources pixel by pixel. Most
 * tests build an atlas from the game's own sprites or from generated patterns, then pass it to one
 * shared layout check along with the same sprites and options. That check relies on entries being
 * in the order of the sprites given. The remaining tests cover pages handed to a callback as they
 * are finished, and input that must be refused.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "art/SpriteLibrary.h"
#include "platform/art/Atlas.h"

using engine::Atlas;
using engine::AtlasEntry;
using engine::AtlasOptions;
using engine::Image;
using engine::PixelRect;
using engine::Rgba8;
using engine::Sprite;

namespace {

// A picture whose every pixel differs from its neighbours, so a misplaced
// or flipped copy cannot pass for the original.
Sprite Patterned(const std::string& name, int width, int height, int seed) {
    Sprite sprite;
    sprite.name = name;
    sprite.image = Image(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // The casts wrap at 256, but steps of 7 and 13 still set neighbours apart. Alpha runs
            // from 1 to 255 and is never 0, so no pixel is fully transparent. The seed shifts the
            // colours from one sprite to the next.
            sprite.image.Set(
                x, y,
                {static_cast<uint8_t>(x * 7 + seed), static_cast<uint8_t>(y * 13 + seed),
                 static_cast<uint8_t>(seed * 31), static_cast<uint8_t>(1 + (x + y) % 255)});
        }
    }
    return sprite;
}

// The area an entry really takes up: a 100x60 sprite with padding 2 occupies 104x64.
PixelRect Padded(const AtlasEntry& e, int padding) {
    return {e.rect.x - padding, e.rect.y - padding, e.rect.width + 2 * padding,
            e.rect.height + 2 * padding};
}

bool IsPowerOfTwo(int v) {
    // Clearing the lowest set bit of a power of two leaves 0: 256 & 255 is 0, while 1000 & 999 is
    // 992. Zero would pass that test too, so it is ruled out first.
    return v > 0 && (v & (v - 1)) == 0;
}

// Checks every placement rule of an atlas built from `sprites`.
void ExpectSoundLayout(const Atlas& atlas, const std::vector<Sprite>& sprites,
                       const AtlasOptions& options) {
    // Entries and sprites are matched by index below, so their counts must agree before anything
    // is read. A failed ASSERT leaves only this function, and the calling test goes on.
    ASSERT_EQ(atlas.Entries().size(), sprites.size());
    for (int page = 0; page < atlas.PageCount(); ++page) {
        const Image& image = atlas.Page(page);
        // A power of two wide; as high as its lowest sprite needs.
        EXPECT_TRUE(IsPowerOfTwo(image.Width()) && image.Height() > 0)
            << "page " << page << " is " << image.Width() << "x" << image.Height();
        // The bottom padding counts as used, so the height must end exactly there. A page without
        // sprites would give 0 and fail.
        int lowest = 0;
        for (const AtlasEntry& e : atlas.Entries())
            if (e.page == page)
                lowest = std::max(lowest, e.rect.y + e.rect.height + options.padding);
        EXPECT_EQ(image.Height(), lowest) << "page " << page << " keeps blank rows";
        EXPECT_LE(image.Width(), options.maxPageSize);
        EXPECT_LE(image.Height(), options.maxPageSize);
    }
    const auto& entries = atlas.Entries();
    for (size_t i = 0; i < entries.size(); ++i) {
        const AtlasEntry& e = entries[i];
        ASSERT_GE(e.page, 0);
        ASSERT_LT(e.page, atlas.PageCount());
        const Image& page = atlas.Page(e.page);
        const PixelRect outer = Padded(e, options.padding);
        // An ASSERT, because the pixel loop below reads the page right out to the padding.
        ASSERT_TRUE(outer.x >= 0 && outer.y >= 0 && outer.Right() <= page.Width() &&
                    outer.Bottom() <= page.Height())
            << e.name << " with its padding leaves page " << e.page;
        // Starting at i + 1 compares each pair once. Since the padded areas must not overlap, two
        // sprites are at least twice the padding apart.
        for (size_t j = i + 1; j < entries.size(); ++j) {
            if (entries[j].page != e.page) continue;
            EXPECT_FALSE(outer.Overlaps(Padded(entries[j], options.padding)))
                << e.name << " overlaps " << entries[j].name;
        }

        const Sprite& source = sprites[i];
        ASSERT_EQ(e.name, source.name);
        ASSERT_EQ(e.rect.width, source.image.Width());
        ASSERT_EQ(e.rect.height, source.image.Height());
        EXPECT_EQ(e.pivot, source.pivot);
        EXPECT_EQ(e.borders, source.borders);
        EXPECT_FLOAT_EQ(e.pixelsPerUnit, source.pixelsPerUnit);
        // The copy, and around it the nearest edge pixel repeated.
        for (int y = -options.padding; y < e.rect.height + options.padding; ++y) {
            for (int x = -options.padding; x < e.rect.width + options.padding; ++x) {
                // Clamping maps a padding pixel to the nearest source pixel: x = -2 reads column
                // 0, and x = width + 1 reads the last column. Sampling slightly outside the sprite
                // then still finds its own edge colour.
                const int sx = std::clamp(x, 0, e.rect.width - 1);
                const int sy = std::clamp(y, 0, e.rect.height - 1);
                ASSERT_EQ(page.At(e.rect.x + x, e.rect.y + y), source.image.At(sx, sy))
                    << e.name << " at (" << x << ", " << y << ")";
            }
        }
    }
}

}  // namespace

TEST(Atlas, GameSpritesPackIntoOnePageWithExactCopies) {
    const std::vector<Sprite> sprites = kelvadi::SpriteLibrary::DrawAll();
    const AtlasOptions options;
    const Atlas atlas = Atlas::Build(sprites, options);
    ExpectSoundLayout(atlas, sprites, options);
    EXPECT_EQ(atlas.PageCount(), 1);

    std::vector<std::string> expected = kelvadi::SpriteLibrary::Names();
    // The atlas lists its names sorted, whatever order the library draws in.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(atlas.Names(), expected);

    const AtlasEntry* ball = atlas.Find("ball");
    ASSERT_NE(ball, nullptr);
    EXPECT_FLOAT_EQ(ball->WorldWidth(), 1.0f);
    EXPECT_EQ(atlas.Find("no_such_sprite"), nullptr);
    EXPECT_THROW(atlas.Page(1), std::out_of_range);
}

TEST(Atlas, OverflowSpillsOntoMorePagesAndShrinksTheLast) {
    std::vector<Sprite> sprites;
    // With padding each takes 104x64, so a 256x256 page holds two across and four down. The ninth
    // needs a second page.
    for (int i = 0; i < 9; ++i) sprites.push_back(Patterned("big" + std::to_string(i), 100, 60, i));
    for (int i = 0; i < 20; ++i) {
        sprites.push_back(Patterned("small" + std::to_string(i), 1 + i % 5, 3 + i % 7, 50 + i));
    }
    const AtlasOptions options{.maxPageSize = 256, .padding = 2};
    const Atlas atlas = Atlas::Build(sprites, options);
    ExpectSoundLayout(atlas, sprites, options);
    EXPECT_GE(atlas.PageCount(), 2);
    const Image& last = atlas.Page(atlas.PageCount() - 1);
    // The area is compared, so shrinking in either direction is enough.
    EXPECT_LT(last.Width() * last.Height(), 256 * 256) << "the last page was not shrunk";
}

TEST(Atlas, PagesHandedOverAreTheKeptPagesAndTheSpritesGoAsTheyArePlaced) {
    std::vector<Sprite> sprites;
    for (int i = 0; i < 9; ++i) sprites.push_back(Patterned("big" + std::to_string(i), 100, 60, i));
    const AtlasOptions options{.maxPageSize = 256, .padding = 2};
    const Atlas kept = Atlas::Build(sprites, options);
    ASSERT_GE(kept.PageCount(), 2);

    std::vector<Image> handed;
    std::vector<size_t> stillDrawnAtHandOver;  // sprites with pixels when each page came
    // A copy is given away, so the originals remain for building again and for counting.
    std::vector<Sprite> given = sprites;
    // The move is only a cast here: Build empties the images inside this vector and leaves the
    // vector itself in place. That is why the callback can look at it while Build is still
    // running.
    const Atlas streamed = Atlas::Build(std::move(given), options, [&](int index, Image&& page) {
        EXPECT_EQ(index, static_cast<int>(handed.size())) << "pages come in order";
        handed.push_back(std::move(page));
        stillDrawnAtHandOver.push_back(static_cast<size_t>(std::count_if(
            given.begin(), given.end(), [](const Sprite& s) { return !s.image.IsEmpty(); })));
    });
    ASSERT_EQ(handed.size(), static_cast<size_t>(kept.PageCount()));
    EXPECT_EQ(streamed.PageCount(), 0) << "the pages were handed over, not kept";
    for (int i = 0; i < kept.PageCount(); ++i) {
        EXPECT_EQ(handed[static_cast<size_t>(i)].Width(), kept.Page(i).Width());
        // Equal bytes show that streaming changes only who owns the pages, not how they are
        // packed.
        EXPECT_EQ(handed[static_cast<size_t>(i)].Bytes(), kept.Page(i).Bytes()) << "page " << i;
    }
    ASSERT_EQ(streamed.Entries().size(), kept.Entries().size());
    for (size_t i = 0; i < kept.Entries().size(); ++i) {
        EXPECT_EQ(streamed.Entries()[i].name, kept.Entries()[i].name);
        EXPECT_EQ(streamed.Entries()[i].page, kept.Entries()[i].page);
        EXPECT_EQ(streamed.Entries()[i].rect, kept.Entries()[i].rect);
    }
    // Each page's sprites were freed before it was handed over.
    EXPECT_LT(stillDrawnAtHandOver.front(), sprites.size());
    // By the last page every sprite has been placed, so none still holds pixels.
    EXPECT_EQ(stillDrawnAtHandOver.back(), 0u);
    EXPECT_EQ(given[0].name, "big0") << "names stay";

    // What the receiver throws comes out of Build.
    std::vector<Sprite> again = sprites;
    EXPECT_THROW(Atlas::Build(std::move(again), options,
                              [](int, Image&&) { throw std::runtime_error("upload failed"); }),
                 std::runtime_error);
}

TEST(Atlas, ZeroPaddingAndASinglePixelSpriteStillPack) {
    const std::vector<Sprite> sprites = {Patterned("dot", 1, 1, 3), Patterned("bar", 16, 2, 9)};
    const AtlasOptions options{.maxPageSize = 4096, .padding = 0};
    const Atlas atlas = Atlas::Build(sprites, options);
    ExpectSoundLayout(atlas, sprites, options);
    // Side by side the two need 16 + 1 = 17 pixels, which rounds up to 32. Stacked, 16 would do.
    EXPECT_LE(atlas.Page(0).Width(), 32);
}

// Each case has one fault, and the message must contain the name of the sprite or option at fault.
TEST(Atlas, BadInputIsRefusedWithAMessageNamingIt) {
    struct Case {
        std::string what;
        std::vector<Sprite> sprites;
        AtlasOptions options;
        std::string mentions;
    };
    Sprite tooBig = Patterned("huge", 300, 10, 1);
    Sprite emptyImage;
    emptyImage.name = "blank";
    Sprite badUnits = Patterned("units", 4, 4, 1);
    badUnits.pixelsPerUnit = 0.0f;
    Sprite badBorders = Patterned("frame", 8, 8, 1);
    // Two borders of 5 come to 10, more than the 8 pixels they have to share.
    badBorders.borders = {5, 5, 0, 0};
    // A sprite without a name is reported by its index, hence "#0". The last two cases have no
    // sprites, so options must be checked even when there is nothing to pack.
    const std::vector<Case> cases = {
        {"duplicate name", {Patterned("twin", 2, 2, 1), Patterned("twin", 3, 3, 2)}, {}, "twin"},
        {"no name", {Patterned("", 2, 2, 1)}, {}, "#0"},
        {"empty image", {emptyImage}, {}, "blank"},
        {"too large", {tooBig}, {.maxPageSize = 256, .padding = 2}, "huge"},
        {"pixels per unit", {badUnits}, {}, "units"},
        {"slice borders", {badBorders}, {}, "frame"},
        {"page size", {}, {.maxPageSize = 1000, .padding = 2}, "maxPageSize"},
        {"padding", {}, {.maxPageSize = 256, .padding = -1}, "padding"},
    };
    for (const Case& c : cases) {
        try {
            (void)Atlas::Build(c.sprites, c.options);
            // Reached only when Build returns normally. An exception of another type is not caught
            // here and fails the test as well.
            ADD_FAILURE() << c.what << " was accepted";
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(c.mentions), std::string::npos)
                << c.what << ": " << e.what();
        }
    }
}
