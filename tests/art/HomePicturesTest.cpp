// The pictures of the home screen, the play HUD and their dialogs: the ones
// the screens tint carry no hue of their own, and the stretched ones slice
// so that their middle stretches without streaks.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "art/SpriteLibrary.h"

using engine::Rgba8;
using engine::Sprite;
using kelvadi::SpriteLibrary;

TEST(HomePictures, TintedOnesAreGreyAndReachWhite) {
    for (const char* name : {"round_button", "badge"}) {
        SCOPED_TRACE(name);
        const std::optional<Sprite> sprite = SpriteLibrary::Draw(name);
        ASSERT_TRUE(sprite.has_value());
        int brightest = 0;
        for (int y = 0; y < sprite->image.Height(); ++y)
            for (int x = 0; x < sprite->image.Width(); ++x) {
                const Rgba8 p = sprite->image.At(x, y);
                if (p.a == 0) continue;
                ASSERT_TRUE(p.r == p.g && p.g == p.b) << "a coloured pixel at " << x << ", " << y;
                brightest = std::max(brightest, int{p.r});
            }
        EXPECT_GE(brightest, 245) << "the tint would not show its own colour";
    }
}

TEST(HomePictures, StretchedOnesLeaveAFlatMiddleBetweenTheirSlices) {
    for (const char* name :
         {"home_bar_top", "home_bar_bottom", "hud_bar", "pill", "dialog_panel", "inset"}) {
        SCOPED_TRACE(name);
        const std::optional<Sprite> sprite = SpriteLibrary::Draw(name);
        ASSERT_TRUE(sprite.has_value());
        const engine::SliceBorders& b = sprite->borders;
        const int width = sprite->image.Width();
        const int height = sprite->image.Height();
        ASSERT_FALSE(b.IsEmpty());
        ASSERT_LT(b.left + b.right, width);
        ASSERT_LT(b.top + b.bottom, height);
        // Every row of the middle is one colour across, so stretching the
        // picture sideways shows no seam.
        for (int y = b.top; y < height - b.bottom; ++y)
            for (int x = b.left; x < width - b.right; ++x)
                ASSERT_EQ(sprite->image.At(x, y), sprite->image.At(b.left, y))
                    << "the middle varies across at " << x << ", " << y;
    }
}
