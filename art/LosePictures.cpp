/*
 * Paints two pictures back to front: one joined silhouette goes to InkBackdrop for shadow and
 * outline, then colour and gloss cover its inside, so the order of fills matters.
 */
#include "art/LosePictures.h"

#include <vector>

#include "art/PictureKit.h"

namespace kelvadi::lose_pictures {

using namespace engine;
using namespace picture_kit;

Sprite DrawLoseHeart() {
    Sprite s = MakeSprite(256, 256);
    Painter p(s.image);
    const Shape heart =
        Shape::Union({Shape::Disc({86, 94}, 58.0f), Shape::Disc({170, 94}, 58.0f),
                      Shape::Polygon({{33, 116}, {223, 116}, {128, 226}}).Grown(6.0f)});
    // The crack runs down the middle; the halves lean apart a little.
    const std::vector<P> crack{{128, 0},   {128, 52},  {110, 96}, {142, 128},
                               {114, 164}, {134, 198}, {128, 256}};
    // Closes the crack into a polygon of everything to its right. The bottom corner comes first
    // because the crack ends at y 256; swapped, the outline would cross itself.
    std::vector<P> rightSide = crack;
    rightSide.push_back({256, 256});
    rightSide.push_back({256, 0});
    const Shape right = Shape::Polygon(rightSide);
    // The halves part by 18 px sideways, but only about 12.7 px across the 45 degree stretch. Ink
    // takes 6 px from each side, so a smaller shift would close the crack there.
    const Shape leftHalf = heart.Minus(right).Translated({-9, 3});
    const Shape rightHalf = heart.Intersected(right).Translated({9, 3});
    const Shape both = Shape::Union({leftHalf, rightHalf});
    InkBackdrop(p, both);
    p.Fill(both, Vertical(30.0f, 230.0f, Color::Hex(0xFF8A8E), Color::Hex(0xD7263D)));
    // A darker lower edge gives the halves some depth.
    p.Fill(both.Minus(both.Translated({0, -10})), Color::Black(0.18f));
    Highlight(p, {70, 72}, 26.0f, 0.75f);
    Highlight(p, {168, 70}, 14.0f, 0.45f);
    return s;
}

Sprite DrawIconVideo() {
    Sprite s = MakeSprite(128, 128);
    Painter p(s.image);
    const Shape screen = Shape::Box({64, 64}, {46, 34}, 12.0f);
    InkBackdrop(p, screen);
    p.Fill(screen, Vertical(30.0f, 98.0f, Color::Hex(0xFF8A8E), Color::Hex(0xE53945)));
    p.Fill(Shape::Box({64, 44}, {36, 8}, 8.0f).Intersected(screen), Color::White(0.3f));
    // The corners average x 63.3, so the mark looks centred on the screen.
    const Shape play = Shape::Triangle({52, 44}, {52, 84}, {86, 64}).Grown(3.0f);
    p.Fill(play, GlyphPaint());
    return s;
}

}  // namespace kelvadi::lose_pictures
