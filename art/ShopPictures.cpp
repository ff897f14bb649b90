#include "art/ShopPictures.h"

#include "art/PictureKit.h"

namespace kelvadi::shop_pictures {

using namespace engine;
using namespace picture_kit;

namespace {

// A raised button face with a darker lip below, like the shared button but
// coloured, so the caption's meaning shows in its colour too.
Sprite DrawShopButton(const Color& top, const Color& bottom, const Color& lip) {
    Sprite s = MakeSprite(128, 112);
    Painter p(s.image);
    const Shape face = Shape::Box({64, 48}, {60, 42}, 30.0f);
    const Shape lower = face.Translated({0, 10});
    p.SetSoftness(6.0f);
    p.Fill(lower.Translated({0, 4}), Color::Black(0.3f));
    p.SetSoftness(1.0f);
    p.Fill(Shape::Union({face, lower}).Grown(2.0f), kInk);
    p.Fill(lower, lip);
    p.Fill(face, Vertical(6.0f, 90.0f, top, bottom));
    p.Fill(Shape::Box({64, 28}, {48, 14}, 14.0f), Color::White(0.3f));
    s.borders = {40, 40, 38, 48};
    return s;
}

}  // namespace

Sprite DrawCell() {
    Sprite s = MakeSprite(128, 128);
    Painter p(s.image);
    const Shape body = Shape::Box({64, 62}, {60, 58}, 26.0f);
    p.SetSoftness(6.0f);
    p.Fill(body.Translated({0, 4}), Color::Black(0.25f));
    p.SetSoftness(1.0f);
    p.Fill(body.Grown(2.0f), Color::Hex(0xB8C2D6));
    p.Fill(body, Vertical(4.0f, 120.0f, Color::White(), Color::Hex(0xE4EAF4)));
    p.Stroke(body.Grown(-5.0f), 2.0f, Color::White(0.9f));
    s.borders = {36, 36, 36, 40};
    return s;
}

// A sole and five toes, the big toe first; white so the skin's colour tints it.
Sprite DrawFeet() {
    Sprite s = MakeSprite(128, 128);
    Painter p(s.image);
    const Shape sole = Shape::Union({Shape::Disc({60, 64}, 24.0f), Shape::Disc({58, 92}, 20.0f),
                                     Shape::Box({59, 78}, {20, 16})});
    const Shape toes = Shape::Union({Shape::Disc({42, 30}, 11.0f), Shape::Disc({62, 24}, 9.0f),
                                     Shape::Disc({78, 28}, 8.0f), Shape::Disc({90, 38}, 7.0f),
                                     Shape::Disc({97, 51}, 6.0f)});
    const Shape whole = Shape::Union({sole, toes});
    InkBackdrop(p, whole);
    p.Fill(whole, GlyphPaint());
    return s;
}

Sprite DrawButtonEquipped() {
    return DrawShopButton(Color::Hex(0x7BE08A), Color::Hex(0x2FA84A), Color::Hex(0x1E7A34));
}

Sprite DrawButtonOwned() {
    return DrawShopButton(Color::Hex(0x6FC2FF), Color::Hex(0x2A7FE0), Color::Hex(0x1C58A6));
}

}  // namespace kelvadi::shop_pictures
