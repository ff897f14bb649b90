// The pictures of the home screen, the play HUD and their dialogs.
//
// Sections:
//   1. Backdrop and bars
//   2. Capsules, panels and buttons
//   3. The logo and the icons
//
// The navy of the screens: #141826 and #0B0F1A, with lighter navies for the
// raised parts, so the white type reads on every one of them.
#include "art/HomePictures.h"

#include <array>
#include <cmath>

#include "art/PictureKit.h"
#include "art/SpriteLibrary.h"
#include "platform/art/Painter.h"

namespace kelvadi::home_pictures {

using namespace engine;
using namespace picture_kit;

namespace {

constexpr Color kBarTop = Color::Hex(0x222B48);
constexpr Color kBarBottom = Color::Hex(0x161C31);
constexpr Color kRim = Color::Hex(0x3D4A78);
constexpr Color kAccent = Color::Hex(0xFFD23F);

// A bar that meets the screen edge on one side and rounds off towards the map
// on the other. `roundBelow`: the rounded side is the lower one.
Sprite DrawBar(bool roundBelow) {
    Sprite s = MakeSprite(128, 128);
    Painter p(s.image);
    constexpr float radius = 40.0f;
    const float direction = roundBelow ? 1.0f : -1.0f;
    // Reaching past the straight edge so only the far corners are round.
    const Shape image = Shape::Box({64, 64}, {64, 64});
    const Shape face = Shape::Box({64, 64 - 24 * direction}, {64, 72}, radius).Intersected(image);
    p.SetSoftness(10.0f);
    p.Fill(face.Translated({0, 8 * direction}), Color::Black(0.45f));
    p.SetSoftness(1.0f);
    p.Fill(face, roundBelow ? Vertical(0.0f, 112.0f, kBarTop, kBarBottom)
                            : Vertical(16.0f, 128.0f, kBarBottom, kBarTop));
    p.Stroke(face, 3.0f, kRim);
    // A fine accent line along the rounded edge, the one the map meets.
    const float lineY = roundBelow ? 106.0f : 22.0f;
    p.DrawLine({radius, lineY}, {128.0f - radius, lineY}, 3.0f, kAccent.WithAlpha(0.5f));
    if (roundBelow)
        s.borders = {48, 48, 8, 56};
    else
        s.borders = {48, 48, 56, 8};
    return s;
}

}  // namespace

// ---------------------------------------------------------------------------
// 1. Backdrop and bars

Sprite DrawHomeBackdrop() {
    Sprite s = MakeSprite(64, 114);
    Painter p(s.image);
    p.FillAll(Vertical(0.0f, 114.0f, Color::Hex(0x1A2140), Color::Hex(0x0B0F1A)));
    // A soft blue glow behind the map and a warmer one low down.
    p.FillAll(
        Paint::Radial({32, 43}, 52.0f, Color::Hex(0x2E9BFF, 0.16f), Color::Hex(0x2E9BFF, 0.0f)));
    p.FillAll(
        Paint::Radial({14, 104}, 38.0f, Color::Hex(0xFFD23F, 0.06f), Color::Hex(0xFFD23F, 0.0f)));
    s.pixelsPerUnit = 6.4f;
    return s;
}

Sprite DrawHomeBarTop() {
    return DrawBar(true);
}

Sprite DrawHomeBarBottom() {
    return DrawBar(false);
}

Sprite DrawHudBar() {
    Sprite s = MakeSprite(128, 128);
    Painter p(s.image);
    const Shape body = Shape::Box({64, 62}, {58, 56}, 44.0f);
    p.SetSoftness(8.0f);
    p.Fill(body.Translated({0, 4}), Color::Black(0.3f));
    p.SetSoftness(1.0f);
    p.Fill(body, Vertical(6.0f, 118.0f, Color::Hex(0x1E2742, 0.82f), Color::Hex(0x0B0F1A, 0.82f)));
    p.Stroke(body, 3.0f, kRim.WithAlpha(0.9f));
    s.borders = {52, 52, 52, 52};
    return s;
}

// ---------------------------------------------------------------------------
// 2. Capsules, panels and buttons

Sprite DrawPill() {
    Sprite s = MakeSprite(128, 96);
    Painter p(s.image);
    const Shape body = Shape::Box({64, 48}, {62, 44}, 44.0f);
    p.Fill(body, Vertical(4.0f, 92.0f, Color::Hex(0x0B0F1A, 0.75f), Color::Hex(0x0B0F1A, 0.9f)));
    p.Stroke(body, 3.0f, Color::White(0.16f));
    // The inner shadow under the top edge: the capsule is sunk into the bar.
    p.Stroke(body.Grown(-3.0f).Translated({0, 2}), 3.0f, Color::Black(0.35f));
    s.borders = {46, 46, 46, 46};
    return s;
}

Sprite DrawDialogPanel() {
    Sprite s = MakeSprite(160, 160);
    Painter p(s.image);
    const Shape body = Shape::Box({80, 76}, {74, 70}, 48.0f);
    p.SetSoftness(10.0f);
    p.Fill(body.Translated({0, 6}), Color::Black(0.5f));
    p.SetSoftness(1.0f);
    p.Fill(body, Vertical(6.0f, 146.0f, Color::Hex(0x2A3558), Color::Hex(0x1A2140)));
    p.Stroke(body, 4.0f, kRim);
    p.Stroke(body.Grown(-5.0f), 2.0f, Color::White(0.1f));
    s.borders = {60, 60, 60, 66};
    return s;
}

Sprite DrawInset() {
    Sprite s = MakeSprite(128, 128);
    Painter p(s.image);
    const Shape body = Shape::Box({64, 64}, {62, 62}, 32.0f);
    p.Fill(body, Color::Hex(0x0B0F1A, 0.7f));
    p.SetSoftness(6.0f);
    p.Stroke(body.Grown(-4.0f).Translated({0, 3}), 6.0f, Color::Black(0.45f));
    p.SetSoftness(1.0f);
    p.Stroke(body, 2.0f, Color::White(0.12f));
    s.borders = {40, 40, 40, 40};
    return s;
}

// Grey-scale, brightest at white, so the image's colour is the face's colour.
Sprite DrawRoundButton() {
    Sprite s = MakeSprite(128, 128);
    Painter p(s.image);
    const P c{64, 60};
    constexpr float radius = 54.0f;
    p.SetSoftness(6.0f);
    p.FillDisc(c + P{0, 10}, radius, Color::Black(0.35f));
    p.SetSoftness(1.0f);
    p.FillDisc(c + P{0, 6}, radius + 2.0f, Color::Grey(0.3f));
    p.FillDisc(c + P{0, 6}, radius, Color::Grey(0.62f));
    p.FillDisc(c, radius, Vertical(6.0f, 114.0f, Color::Grey(1.0f), Color::Grey(0.84f)));
    // Gloss on the upper half.
    p.Fill(Shape::Disc(c, radius - 6.0f).Intersected(Shape::Disc(c + P{0, -30}, radius - 10.0f)),
           Color::White(0.28f));
    return s;
}

Sprite DrawBadge() {
    Sprite s = MakeSprite(64, 64);
    Painter p(s.image);
    // A grey rim, not the icons' ink: the badge's tint colours all of it.
    p.FillDisc({32, 32}, 31.0f, Color::Grey(0.22f));
    p.FillDisc({32, 32}, 26.0f, Vertical(6.0f, 58.0f, Color::Grey(1.0f), Color::Grey(0.85f)));
    return s;
}

// ---------------------------------------------------------------------------
// 3. The logo and the icons

// A round medal: the slingshot, and a ball leaving it with a dotted trail
// that bounces once, the game in one picture.
Sprite DrawHomeLogo() {
    Sprite s = MakeSprite(192, 192);
    Painter p(s.image);
    const P c{96, 96};
    p.SetSoftness(8.0f);
    p.FillDisc(c + P{0, 6}, 88.0f, Color::Black(0.4f));
    p.SetSoftness(1.0f);
    p.FillDisc(c, 90.0f, kInk);
    p.FillDisc(c, 84.0f,
               Paint::Radial({76, 64}, 130.0f, Color::Hex(0x5AB8FF), Color::Hex(0x1E5FBF)));
    p.StrokeRing(c, 84.0f, 6.0f,
                 Vertical(10.0f, 180.0f, Color::Hex(0xFFE680), Color::Hex(0xE0A100)));
    SpriteLibrary::PaintSlingshot(p, {30, 66}, 0.62f);
    // The path: up and right, a bounce off the rim, to the ball.
    const std::array<P, 7> dots{P{70, 78},  P{86, 66},  P{102, 54}, P{118, 44},
                                P{132, 48}, P{142, 60}, P{150, 74}};
    for (size_t i = 0; i < dots.size(); ++i)
        p.FillDisc(dots[i], 4.0f + 0.3f * static_cast<float>(i), Color::White(0.9f));
    SpriteLibrary::PaintSkinBall(p, {146, 104}, 20.0f, 1);
    Highlight(p, {62, 46}, 26.0f, 0.25f);
    return s;
}

// The points the player spends: a cut blue gem.
Sprite DrawIconGem() {
    Sprite s = MakeSprite(128, 128);
    Painter p(s.image);
    const P top_l{34, 40}, top_r{94, 40}, left{14, 56}, right{114, 56}, tip{64, 112};
    const Shape gem = Shape::Polygon({top_l, top_r, right, tip, left}).Grown(3.0f);
    InkBackdrop(p, gem);
    p.Fill(gem, Vertical(36.0f, 112.0f, Color::Hex(0x8FE3FF), Color::Hex(0x1E88E5)));
    // Facets: a light crown, darker sides towards the tip.
    p.Fill(Shape::Polygon({top_l, top_r, right, left}).Intersected(gem), Color::White(0.3f));
    p.Fill(Shape::Triangle({64, 56}, right, tip).Intersected(gem), Color::Black(0.18f));
    p.Fill(Shape::Triangle({64, 56}, {40, 56}, tip).Intersected(gem), Color::White(0.12f));
    p.DrawLine(left, right, 2.5f, Color::White(0.55f));
    Highlight(p, {44, 48}, 10.0f, 0.8f);
    return s;
}

Sprite DrawIconShare() {
    Sprite s = MakeSprite(128, 128);
    Painter p(s.image);
    const P a{92, 30}, b{36, 64}, c{92, 98};
    const Shape glyph =
        Shape::Union({Shape::Line(a, b, 11.0f), Shape::Line(b, c, 11.0f), Shape::Disc(a, 18.0f),
                      Shape::Disc(b, 18.0f), Shape::Disc(c, 18.0f)});
    InkBackdrop(p, glyph);
    p.Fill(glyph, GlyphPaint());
    return s;
}

Sprite DrawIconPause() {
    Sprite s = MakeSprite(128, 128);
    Painter p(s.image);
    const Shape bars =
        Shape::Union({Shape::Box({44, 64}, {14, 40}, 7.0f), Shape::Box({84, 64}, {14, 40}, 7.0f)});
    InkBackdrop(p, bars);
    p.Fill(bars, GlyphPaint());
    return s;
}

Sprite DrawIconQuit() {
    Sprite s = MakeSprite(128, 128);
    Painter p(s.image);
    // The ring opens at the top, where the stroke stands.
    const float gap = 0.9f;
    const Shape glyph =
        Shape::Union({Shape::Arc({64, 68}, 38.0f, 13.0f, -kPi / 2.0f + gap / 2.0f + 0.35f,
                                 2.0f * kPi - gap - 0.7f),
                      Shape::Line({64, 18}, {64, 62}, 14.0f)});
    InkBackdrop(p, glyph);
    p.Fill(glyph, GlyphPaint());
    return s;
}

// No internet: the signal's arcs, struck through.
Sprite DrawIconOffline() {
    Sprite s = MakeSprite(128, 128);
    Painter p(s.image);
    const P c{64, 100};
    const float start = -kPi * 0.75f;
    const float sweep = kPi * 0.5f;
    const Shape signal = Shape::Union(
        {Shape::Arc(c, 72.0f, 12.0f, start, sweep), Shape::Arc(c, 48.0f, 12.0f, start, sweep),
         Shape::Arc(c, 24.0f, 12.0f, start, sweep), Shape::Disc(c, 9.0f)});
    InkBackdrop(p, signal);
    p.Fill(signal, GlyphPaint());
    const Shape bar = Shape::Line({26, 26}, {102, 102}, 12.0f);
    p.Fill(bar.Grown(kInkWidth), kInk);
    p.Fill(bar, Vertical(26.0f, 102.0f, Color::Hex(0xFF7B7F), Color::Hex(0xE53935)));
    return s;
}

Sprite DrawIconClose() {
    Sprite s = MakeSprite(128, 128);
    Painter p(s.image);
    const Shape cross = Shape::Union(
        {Shape::Line({34, 34}, {94, 94}, 18.0f), Shape::Line({94, 34}, {34, 94}, 18.0f)});
    InkBackdrop(p, cross);
    p.Fill(cross, GlyphPaint());
    return s;
}

}  // namespace kelvadi::home_pictures
