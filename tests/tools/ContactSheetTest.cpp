// The contact sheets: each level's opening picture reduced into its numbered
// cell, a missing level left blank, and the opening picture itself drawn
// with the background of the level's world.
#include <gtest/gtest.h>

#include <string>

#include "app/GameAssets.h"
#include "platform/resources/Resources.h"
#include "tools/sheets/ContactSheet.h"
#include "tools/sheets/OpeningPicture.h"

using engine::Image;
using engine::Rgba8;
using kelvadi::ContactSheet;

namespace {

Image Solid(Rgba8 colour, int w = 540, int h = 960) {
    return Image(w, h, colour);
}

bool Same(Rgba8 a, Rgba8 b) {
    return a.r == b.r && a.g == b.g && a.b == b.b;
}

}  // namespace

TEST(ContactSheet, EachPictureLandsReducedInItsLevelsCellAndAMissingLevelStaysBlankButNumbered) {
    const ContactSheet::Layout layout{.columns = 2, .cellWidth = 54, .cellHeight = 96};
    ContactSheet sheet(5, 84, layout);  // levels 84..88: three rows of two
    const int rowHeight = layout.cellHeight + layout.labelHeight + layout.gap;
    EXPECT_EQ(sheet.image().Width(), layout.gap + 2 * (layout.cellWidth + layout.gap));
    EXPECT_EQ(sheet.image().Height(), layout.gap + 3 * rowHeight);

    const Rgba8 red{220, 30, 30, 255}, blue{20, 40, 200, 255}, green{30, 200, 60, 255};
    Image split = Solid(blue);
    for (int y = 480; y < 960; ++y)
        for (int x = 0; x < 540; ++x) split.Set(x, y, green);
    const Rgba8 blank = sheet.image().At(static_cast<int>(sheet.CellOrigin(84).x) + 5,
                                         static_cast<int>(sheet.CellOrigin(84).y) + 5);
    sheet.Place(85, Solid(red));
    sheet.Place(86, split);
    sheet.Place(99, Solid(red));  // not on this sheet: ignored

    const auto at = [&](int level, int x, int y) {
        const engine::PixelPoint o = sheet.CellOrigin(level);
        return sheet.image().At(static_cast<int>(o.x) + x, static_cast<int>(o.y) + y);
    };
    EXPECT_EQ(sheet.CellOrigin(86).x, sheet.CellOrigin(84).x) << "a new row after two cells";
    EXPECT_GT(sheet.CellOrigin(86).y, sheet.CellOrigin(85).y);
    for (const auto& [x, y] : {std::pair{0, 0}, {53, 95}, {27, 48}}) {
        EXPECT_TRUE(Same(at(85, x, y), red)) << x << "," << y;
        EXPECT_TRUE(Same(at(84, x, y), blank)) << "level 84 was never placed";
    }
    EXPECT_TRUE(Same(at(86, 20, 47), blue)) << "the top half stays the top half";
    EXPECT_TRUE(Same(at(86, 20, 48), green));
    EXPECT_FALSE(Same(blank, red));

    // Every cell, drawn or blank, carries its number in the strip below it.
    for (const int level : {84, 85, 88}) {
        int lit = 0;
        for (int y = layout.cellHeight; y < layout.cellHeight + layout.labelHeight; ++y)
            for (int x = 0; x < layout.cellWidth; ++x) lit += at(level, x, y).r > 200;
        EXPECT_GT(lit, 20) << "no number under level " << level;
    }
}

TEST(ContactSheet, ReducingAveragesEachBlockOfPixels) {
    Image checker(4, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x)
            checker.Set(x, y, (x + y) % 2 ? Rgba8{255, 255, 255, 255} : Rgba8{0, 0, 0, 255});
    const Image reduced = ContactSheet::Reduce(checker, 2, 1);
    for (const int x : {0, 1}) {
        EXPECT_EQ(reduced.At(x, 0).r, 128);
        EXPECT_EQ(reduced.At(x, 0).a, 255);
    }
}

// Level 16's layout played as a level of each world: the background the
// player sees on first reaching it (the highest unlocked level picks it).
TEST(OpeningPicture, ALevelIsDrawnOnItsWorldsBackground) {
    kelvadi::GameAssets assets(KELVADI_ASSET_DIR);
    kelvadi::OpeningPicture opening;
    std::string error;
    ASSERT_TRUE(opening.Open(error)) << error;
    struct Case {
        int level;
        bool (*looks)(Rgba8);
        const char* world;
    };
    const Case cases[] = {
        {16, [](Rgba8 p) { return p.b > p.r + 40 && p.b > p.g + 20; }, "world 1's blue"},
        {120, [](Rgba8 p) { return p.r > p.g + 15 && p.b > p.g + 15; }, "world 2's violet"},
        {220, [](Rgba8 p) { return p.g > p.r + 30 && p.b > p.r + 20; }, "world 3's teal"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.world);
        assets.resources().MapFile("Levels/Level_" + std::to_string(c.level),
                                   std::string(KELVADI_ASSET_DIR) + "/Levels/Level_16.json");
        const std::optional<Image> picture = opening.Draw(assets, c.level, error);
        ASSERT_TRUE(picture.has_value()) << error;
        ASSERT_EQ(picture->Width(), kelvadi::OpeningPicture::kWidth);
        ASSERT_EQ(picture->Height(), kelvadi::OpeningPicture::kHeight);
        // An empty stretch of the field, between the stars and the pins.
        const Rgba8 field = picture->At(300, 420);
        EXPECT_TRUE(c.looks(field)) << int(field.r) << "," << int(field.g) << "," << int(field.b);
    }
}
