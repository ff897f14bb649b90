/*
 * Checks the sprites that the library draws in code, by size, colour, transparency, pivot and
 * stretch borders. The whole set is drawn once before the first test of the suite and kept in a
 * static vector, which the tests only read, so they can run in any order. Each test looks its
 * pictures up by name and then inspects single pixels or layout numbers. Two lists of names drive
 * the broad checks: the names that must exist, and the pictures that must stay grey because a tint
 * is multiplied onto them later. One test also draws a picture afresh and compares it with the
 * stored copy.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "art/SpriteLibrary.h"

using engine::Rgba8;
using engine::Sprite;
using kelvadi::SpriteLibrary;

namespace {

// The names the game and the level files refer to.
const std::vector<std::string> kRequiredNames = {
    "disc",        "ring",        "ball",           "dot",          "box",
    "box_rounded", "box_outline", "star",           "star_outline", "arrow",
    "pin",         "trap",        "block_break",    "block_push",   "block_impassable",
    "gradient_v",  "panel",       "button",         "icon_hint",    "icon_skip",
    "icon_star",   "icon_sound",  "icon_sound_off", "icon_music",   "icon_music_off",
    "icon_home",   "icon_replay", "icon_next",      "icon_lock",    "icon_wheel",
    "icon_shop",   "icon_back",   "slingshot",      "explosion",    "sparkle",
    "bg_0",        "bg_1",        "bg_2",           "white"};

// Pictures the game tints at run time: they must carry no hue of their own.
const std::vector<std::string> kTinted = {
    "disc",        "ring",        "ball",        "dot",          "box",
    "box_rounded", "box_outline", "star",        "star_outline", "arrow",
    "pin",         "trap",        "block_break", "block_push",   "block_impassable",
    "gradient_v",  "panel",       "button",      "sparkle",      "white",
    "bumper"};

// Holds the drawn sprites for the suite. The vector is static because gtest makes a new fixture
// object for each test, while the drawing should happen once.
class SpriteLibraryTest : public testing::Test {
  protected:
    // The suite owns this allocation, and TearDownTestSuite is its only release.
    static void SetUpTestSuite() { s_sprites = new std::vector<Sprite>(SpriteLibrary::DrawAll()); }
    static void TearDownTestSuite() {
        delete s_sprites;
        // Cleared so that no pointer to the freed vector stays behind once the suite has ended.
        s_sprites = nullptr;
    }
    // Linear search by exact name. The result points into the shared vector, so it stays valid
    // until the suite is torn down, and it is null when no sprite has that name.
    static const Sprite* Find(const std::string& name) {
        const auto it = std::find_if(s_sprites->begin(), s_sprites->end(),
                                     [&](const Sprite& s) { return s.name == name; });
        return it == s_sprites->end() ? nullptr : &*it;
    }
    static std::vector<Sprite>* s_sprites;
};

std::vector<Sprite>* SpriteLibraryTest::s_sprites = nullptr;

}  // namespace

TEST_F(SpriteLibraryTest, EveryRequiredNameIsDrawnAndVisible) {
    for (const std::string& name : kRequiredNames) {
        const Sprite* sprite = Find(name);
        // An ASSERT, not an EXPECT, since the checks below dereference the pointer.
        ASSERT_NE(sprite, nullptr) << "no sprite named " << name;
        EXPECT_FALSE(sprite->image.IsEmpty()) << name;
        // An image can have a size and still show nothing, so having pixels and having visible
        // pixels are checked apart.
        EXPECT_FALSE(sprite->image.IsFullyTransparent()) << name;
        EXPECT_GT(sprite->pixelsPerUnit, 0.0f) << name;
    }
    // The range is taken from two separate calls, so Names() has to return a reference to one
    // lasting container; iterators into two temporaries would not form a range.
    const std::set<std::string> unique(SpriteLibrary::Names().begin(),
                                       SpriteLibrary::Names().end());
    // A set drops repeats: 40 listed names with one repeat would give 39 here, and the sizes would
    // differ.
    EXPECT_EQ(unique.size(), SpriteLibrary::Names().size()) << "a name is listed twice";
    // Together with the check above, this ties the drawn set to the list: as many sprites as there
    // are distinct names.
    EXPECT_EQ(s_sprites->size(), SpriteLibrary::Names().size());
}

TEST_F(SpriteLibraryTest, UnknownNameIsAbsentAndDrawingRepeatsExactly) {
    EXPECT_FALSE(SpriteLibrary::Draw("no_such_picture").has_value());
    EXPECT_FALSE(SpriteLibrary::Draw("").has_value());
    const std::optional<Sprite> again = SpriteLibrary::Draw("icon_wheel");
    ASSERT_TRUE(again.has_value());
    // Compares every byte with the copy drawn at suite start, so any randomness or state left over
    // from earlier drawing would show up.
    EXPECT_EQ(again->image.Bytes(), Find("icon_wheel")->image.Bytes());
}

TEST_F(SpriteLibraryTest, TintedPicturesAreGreyAndReachWhite) {
    for (const std::string& name : kTinted) {
        const Sprite* sprite = Find(name);
        ASSERT_NE(sprite, nullptr) << name;
        int brightest = 0;
        for (int y = 0; y < sprite->image.Height(); ++y) {
            for (int x = 0; x < sprite->image.Width(); ++x) {
                const Rgba8 p = sprite->image.At(x, y);
                // The colour of a fully transparent pixel is never seen, so it may hold a hue
                // without harm.
                if (p.a == 0) continue;
                // Stops at the first bad pixel; an EXPECT would report each one of a coloured
                // picture.
                ASSERT_TRUE(p.r == p.g && p.g == p.b)
                    << name << " has a coloured pixel at (" << x << ", " << y << ")";
                // The channel is widened to int because std::max needs both arguments to have the
                // same type.
                brightest = std::max(brightest, int{p.r});
            }
        }
        // Full white somewhere, so the tint shows its own colour.
        EXPECT_GE(brightest, 245) << name;
    }
    // Icons are drawn in colour.
    const Sprite* hint = Find("icon_hint");
    const Rgba8 glass = hint->image.At(64, 40);
    // A margin of 60 separates yellow from near-grey: (250, 220, 120) passes as 250 > 180, while
    // (200, 200, 200) fails as 200 > 260 is false.
    EXPECT_GT(glass.r, glass.b + 60) << "the bulb should be yellow";
}

TEST_F(SpriteLibraryTest, SizesPivotsAndSlicesFollowTheConventions) {
    // 128 px per unit: the ball and the box are one unit across.
    for (const char* name : {"ball", "disc", "box"}) {
        const Sprite* s = Find(name);
        EXPECT_EQ(s->image.Width(), 128) << name;
        // Width over density is the size in units, so a width of 128 needs a density of 128 to
        // give 1.
        EXPECT_FLOAT_EQ(static_cast<float>(s->image.Width()) / s->pixelsPerUnit, 1.0f) << name;
    }
    const Sprite* white = Find("white");
    // Only the ratio is checked here, so the white picture may have any width as long as it spans
    // one unit.
    EXPECT_FLOAT_EQ(static_cast<float>(white->image.Width()) / white->pixelsPerUnit, 1.0f);
    EXPECT_EQ(white->image.At(0, 0), (Rgba8{255, 255, 255, 255}));

    // Opaque at the top, transparent at the bottom.
    const Sprite* fade = Find("gradient_v");
    // The two end rows are allowed a slack of 5 from 255 and from 0, because a gradient sampled at
    // pixel centres need not reach its exact end values.
    EXPECT_GE(fade->image.At(0, 0).a, 250);
    EXPECT_LE(fade->image.At(0, fade->image.Height() - 1).a, 5);

    for (const char* name : {"panel", "button"}) {
        const Sprite* s = Find(name);
        const engine::SliceBorders& b = s->borders;
        EXPECT_FALSE(b.IsEmpty()) << name;
        // Strictly less: borders of 32 and 32 on a picture 64 wide would leave nothing to stretch.
        EXPECT_LT(b.left + b.right, s->image.Width()) << name << ": no middle column left";
        EXPECT_LT(b.top + b.bottom, s->image.Height()) << name << ": no middle row left";
        // The middle is flat across, which is what lets it stretch sideways.
        const int y = b.top + (s->image.Height() - b.top - b.bottom) / 2;
        // Compares the first and last column between the borders on the middle row. With a width
        // of 64 and borders of 20, these are columns 20 and 43.
        EXPECT_EQ(s->image.At(b.left, y), s->image.At(s->image.Width() - b.right - 1, y)) << name;
    }

    const Sprite* ball = Find("ball");
    EXPECT_EQ(ball->pivot, (engine::SpritePivot{0.5f, 0.5f}));
    // The slingshot hangs below its pivot, the point between the prongs.
    const Sprite* sling = Find("slingshot");
    // Pivot y counts upwards from the lower edge, unlike image rows, which count down from the
    // top. A value between 0.6 and 1 is therefore in the upper part but still inside the picture.
    EXPECT_GT(sling->pivot.y, 0.6f);
    EXPECT_LT(sling->pivot.y, 1.0f);
}
