#include "art/TutorialPictures.h"

#include "art/PictureKit.h"

namespace kelvadi::tutorial_pictures {

using namespace engine;
using namespace picture_kit;

// Fingertip at the top centre, so a rect placed on a spot touches it there.
Sprite DrawHand() {
    Sprite s = MakeSprite(128, 128);
    Painter p(s.image);
    const Shape finger = Shape::Box({58, 40}, {11, 32}, 11.0f);
    const Shape palm = Shape::Box({66, 86}, {28, 28}, 16.0f);
    const Shape knuckles =
        Shape::Union({Shape::Disc({80, 62}, 10.0f), Shape::Disc({92, 68}, 9.0f)});
    const Shape thumb = Shape::Line({40, 78}, {26, 60}, 18.0f);
    const Shape whole = Shape::Union({finger, palm, knuckles, thumb});
    InkBackdrop(p, whole);
    p.Fill(whole, Vertical(8.0f, 116.0f, Color::Hex(0xFFE2C4), Color::Hex(0xF2B98E)));
    // The nail and a crease, so the finger reads at a small size.
    p.Fill(Shape::Box({58, 17}, {6, 6}, 5.0f), Color::White(0.7f));
    p.Fill(Shape::Line({46, 66}, {70, 66}, 3.0f), Color::Hex(0xC98A62, 0.8f));
    return s;
}

Sprite DrawArrow() {
    Sprite s = MakeSprite(128, 128);
    Painter p(s.image);
    const Shape arrow = Shape::Arrow({64, 12}, {64, 116}, 34.0f, 50.0f, 92.0f);
    InkBackdrop(p, arrow);
    p.Fill(arrow, Vertical(12.0f, 116.0f, Color::Hex(0xFFE27A), Color::Hex(0xFFB21F)));
    p.Fill(Shape::Box({56, 40}, {6, 22}, 6.0f), Color::White(0.45f));
    return s;
}

}  // namespace kelvadi::tutorial_pictures
