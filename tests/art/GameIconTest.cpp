#include <gtest/gtest.h>

#include <stdexcept>

#include "art/GameIcon.h"

using kelvadi::GameIcon;

// Every size is drawn, not left blank or cut off: the rounded square's
// corners stay clear, its middle and the ball are there.
TEST(GameIcon, EverySizeIsTheWholePicture) {
    for (const int size : GameIcon::kThemeSizes) {
        const engine::Image icon = GameIcon::Draw(size);
        ASSERT_EQ(icon.Width(), size);
        ASSERT_EQ(icon.Height(), size);
        const int last = size - 1;
        for (const auto& [x, y] : {std::pair{0, 0}, {last, 0}, {0, last}, {last, last}})
            EXPECT_EQ(icon.At(x, y).a, 0) << size << " px, corner " << x << "," << y;
        EXPECT_EQ(icon.At(size / 2, size / 2).a, 255) << size << " px";
        // The ball, up to the right: warm, unlike the blue sky around it.
        const engine::Rgba8 ball = icon.At(size * 196 / 256, size * 50 / 256);
        EXPECT_GT(ball.r, ball.b + 80) << size << " px";
    }
    EXPECT_THROW(GameIcon::Draw(0), std::invalid_argument);
}
