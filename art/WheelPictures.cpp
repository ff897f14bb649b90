/*
 * Paints the lucky wheel's sprites, each into its own image and from back to front, so the order
 * of the fills is the layering. Softness stays set on a painter until it is changed, so a blurred
 * shadow or glow is followed by a return to 1 before the crisp shapes. The two bulbs share one
 * routine and differ by a flag; the two buttons share another and differ by their gradient
 * colours.
 */
#include "art/WheelPictures.h"

#include <vector>

#include "art/PictureKit.h"

namespace kelvadi::wheel_pictures {

using namespace engine;
using namespace picture_kit;

namespace {

constexpr float kDegrees = kPi / 180.0f;

// A direction `degrees` counter-clockwise from the top, in pixel space
// (y down).
P Toward(float degrees) {
    // With y down, straight up is -90 degrees and subtracting turns counter-clockwise on screen:
    // 90 gives -180 degrees, which points left.
    return P::FromAngle(-kPi / 2.0f - degrees * kDegrees);
}

Sprite Bulb(bool lit) {
    Sprite s = MakeSprite(64, 64);
    Painter p(s.image);
    const P c{32, 32};
    p.FillDisc(c, 26.0f, kInk);
    if (lit) {
        // The glow goes over the ink disc, so a lit bulb's dark surround brightens too.
        p.SetSoftness(10.0f);
        p.FillDisc(c, 24.0f, Color::Hex(0xFFF6C9, 0.8f));
        p.SetSoftness(1.0f);
        p.FillDisc(c, 19.0f,
                   Paint::Radial(c - P{5, 5}, 22.0f, Color::White(), Color::Hex(0xFFD23F)));
    } else {
        p.FillDisc(c, 19.0f,
                   Paint::Radial(c - P{5, 5}, 22.0f, Color::Hex(0xB9A98A), Color::Hex(0x6B5B3E)));
    }
    Highlight(p, {25, 24}, 7.0f, lit ? 0.9f : 0.35f);
    return s;
}

}  // namespace

Sprite DrawDisc() {
    Sprite s = MakeSprite(512, 512);
    Painter p(s.image);
    const P c{256, 256};
    const float radius = 250.0f;
    const Shape disc = Shape::Disc(c, radius);
    for (int k = 0; k < 6; ++k) {
        // The fan starts at the centre and adds 13 points; for k = 1 they run from 59.5 to 120.5
        // degrees.
        std::vector<P> wedge{c};
        // A hair wider than 60 degrees and past the rim, so neighbours meet.
        for (int i = 0; i <= 12; ++i)
            wedge.push_back(c + Toward(60.0f * static_cast<float>(k) - 0.5f +
                                       61.0f * static_cast<float>(i) / 12.0f) *
                                    (radius * 1.1f));
        const Color colour = Color::Hex(kSectorColours[k]);
        // Each channel moves 35% of the way to white, so 0.2 becomes 0.48.
        const Color light{colour.r + (1 - colour.r) * 0.35f, colour.g + (1 - colour.g) * 0.35f,
                          colour.b + (1 - colour.b) * 0.35f, 1};
        // Cutting by the disc turns the fan's straight outer edges into a round rim. The
        // half-degree overlap is about 2.2 px there, which the 6 px spokes cover.
        p.Fill(Shape::Polygon(wedge).Intersected(disc), Paint::Radial(c, radius, light, colour));
    }
    // White spokes between the sectors, a soft shade toward the rim.
    for (int k = 0; k < 6; ++k)
        p.DrawLine(c, c + Toward(60.0f * static_cast<float>(k)) * radius, 6.0f,
                   Color::White(0.95f));
    // Clear out to 175 px, then darkening to the rim; painted after the spokes, so it shades them
    // as well.
    p.Fill(disc,
           Paint::Radial(c, radius, {{0.7f, Color::Black(0.0f)}, {1.0f, Color::Black(0.18f)}}));
    // The hub.
    p.FillDisc(c, 40.0f, kInk);
    p.FillDisc(c, 32.0f,
               Paint::Radial(c - P{10, 10}, 40.0f, Color::Hex(0xFFF3C4), Color::Hex(0xE0A100)));
    Highlight(p, {244, 242}, 10.0f, 0.8f);
    return s;
}

Sprite DrawRim() {
    Sprite s = MakeSprite(512, 512);
    Painter p(s.image);
    const P c{256, 256};
    p.SetSoftness(8.0f);
    p.StrokeRing(c, 254.0f, 12.0f, Color::Black(0.3f));
    p.SetSoftness(1.0f);
    p.StrokeRing(c, 250.0f, 34.0f, kInk);
    // Narrower than the ink ring beneath it, so ink is left showing as an outline.
    p.StrokeRing(c, 246.0f, 26.0f,
                 Vertical(0.0f, 512.0f, Color::Hex(0xFFE9A8), Color::Hex(0xD08C00)));
    p.StrokeRing(c, 234.0f, 3.0f, Color::White(0.5f));
    return s;
}

Sprite DrawPointer() {
    Sprite s = MakeSprite(128, 128);
    Painter p(s.image);
    const Shape pointer = Shape::Union(
        {Shape::Disc({64, 40}, 30.0f), Shape::Triangle({36, 52}, {92, 52}, {64, 118})});
    InkBackdrop(p, pointer);
    p.Fill(pointer, Vertical(10.0f, 118.0f, Color::Hex(0xFF7B7F), Color::Hex(0xC62828)));
    p.FillDisc({64, 40}, 11.0f, Color::White(0.9f));
    Highlight(p, {52, 28}, 12.0f, 0.6f);
    return s;
}

Sprite DrawSpinButton(uint32_t top, uint32_t bottom) {
    Sprite s = MakeSprite(512, 136);
    Painter p(s.image);
    // The second pair is half the size: the body spans y 8 to 124, which leaves room below for the
    // shadow, shifted down 5 px.
    const Shape body = Shape::Box({256, 66}, {246, 58}, 50.0f);
    p.SetSoftness(6.0f);
    p.Fill(body.Translated({0, 5}), Color::Black(0.3f));
    p.SetSoftness(1.0f);
    p.Fill(body, kInk);
    // The face spans y 10 to 114, leaving 2 px of ink above and 10 below, so the button looks
    // raised.
    const Shape face = Shape::Box({256, 62}, {240, 52}, 46.0f);
    p.Fill(face, Vertical(10.0f, 114.0f, Color::Hex(top), Color::Hex(bottom)));
    p.Fill(Shape::Box({256, 34}, {210, 16}, 16.0f), Color::White(0.22f));
    return s;
}

Sprite DrawFreeButton() {
    return DrawSpinButton(0x6EE07F, 0x27A844);
}

Sprite DrawVideoButton() {
    return DrawSpinButton(0xFFB547, 0xE8710A);
}

Sprite DrawBulbOn() {
    return Bulb(true);
}

Sprite DrawBulbOff() {
    return Bulb(false);
}

}  // namespace kelvadi::wheel_pictures
