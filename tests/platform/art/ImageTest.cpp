/*
 * Checks the pixel rules of Image on tiny pictures: direct access throws outside the bounds, while
 * drawing clips, blends and can spread colour into transparent pixels.
 */
#include <gtest/gtest.h>

#include "platform/art/Image.h"

using engine::Color;
using engine::Image;
using engine::Rgba8;

TEST(ArtImage, CheckedAccessNamesThePixel) {
    Image image(4, 3, {1, 2, 3, 4});
    EXPECT_EQ(image.At(3, 2), (Rgba8{1, 2, 3, 4}));
    EXPECT_EQ(image.Bytes().size(), 4u * 3u * 4u);
    // Columns run from 0 to 3, so x = 4 is the first one outside. The try block is there to read
    // the message.
    try {
        (void)image.At(4, 0);
        FAIL() << "reading outside the image must throw";
    } catch (const std::out_of_range& e) {
        EXPECT_NE(std::string(e.what()).find("(4, 0)"), std::string::npos) << e.what();
    }
    EXPECT_THROW(image.Set(0, -1, {}), std::out_of_range);
    EXPECT_THROW(Image(-1, 5), std::invalid_argument);
    // Blending is drawing, so it clips silently.
    image.BlendOver(10, 10, Color::White());
}

TEST(ArtImage, BleedGivesInvisibleEdgePixelsTheirNeighboursColour) {
    Image image(5, 1);
    image.Set(2, 0, {200, 100, 50, 255});
    image.BleedColourIntoTransparent();
    // Only the colour is copied. Alpha stays 0, so the pixel remains invisible.
    EXPECT_EQ(image.At(1, 0), (Rgba8{200, 100, 50, 0}));
    EXPECT_EQ(image.At(3, 0), (Rgba8{200, 100, 50, 0}));
    EXPECT_EQ(image.At(0, 0), (Rgba8{0, 0, 0, 0}));  // one ring only
    EXPECT_EQ(image.At(2, 0), (Rgba8{200, 100, 50, 255}));
}

TEST(ArtImage, DrawImageOverClipsAndComposites) {
    Image target(3, 3, {0, 0, 255, 255});
    Image source(2, 2, {255, 0, 0, 255});
    source.Set(0, 0, {0, 0, 0, 0});
    target.DrawImageOver(source, 2, 2);  // only source (0, 0) lands, and it is transparent
    EXPECT_EQ(target.At(2, 2), (Rgba8{0, 0, 255, 255}));
    target.DrawImageOver(source, -1, -1);  // only source (1, 1) lands, at (0, 0)
    EXPECT_EQ(target.At(0, 0), (Rgba8{255, 0, 0, 255}));
    // The centre keeps its blue because neither draw reached it.
    EXPECT_EQ(target.At(1, 1), (Rgba8{0, 0, 255, 255}));
}
