// The drawing code of every named picture.
//
// Sections:
//   1. Shared helpers: art/PictureKit.h
//   2. Level pieces: disc, ring, ball, dot, boxes, star, arrow, pin, trap, blocks
//   2b. Marks: pin_locked, pin_spin, hinge_turn, chevron, bumper
//   3. UI frames: gradient_v, panel, button, white
//   4. Icons
//   5. Game pictures: slingshot, explosion, sparkle, backgrounds
//   6. The name table
//
// Each picture is drawn in the pixel coordinates of its own image (y down).
#include "art/SpriteLibrary.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <numbers>

#include "art/HomePictures.h"
#include "art/LeaderboardPictures.h"
#include "art/LosePictures.h"
#include "art/PictureKit.h"
#include "art/ResultsPictures.h"
#include "art/RewardPictures.h"
#include "art/ShopPictures.h"
#include "art/TutorialPictures.h"
#include "art/WheelPictures.h"
#include "platform/art/Painter.h"

namespace kelvadi {

using namespace engine;

namespace {

using namespace picture_kit;

// ---------------------------------------------------------------------------
// 2. Level pieces (white and grey, tinted by the game)

Sprite DrawDisc() {
    Sprite s = MakeSprite(128, 128);
    Painter(s.image).FillDisc({64, 64}, 63.5f, Color::White());
    return s;
}

Sprite DrawRing() {
    Sprite s = MakeSprite(128, 128);
    Painter(s.image).StrokeRing({64, 64}, 63.5f, 12.0f, Color::White());
    return s;
}

Sprite DrawBall() {
    Sprite s = MakeSprite(128, 128);
    Painter p(s.image);
    const Shape body = Shape::Disc({64, 64}, 63.5f);
    p.Fill(body, Paint::Radial({48, 42}, 100.0f,
                               {{0.0f, Color::Grey(1.0f)},
                                {0.35f, Color::Grey(0.92f)},
                                {0.75f, Color::Grey(0.74f)},
                                {1.0f, Color::Grey(0.6f)}}));
    // Light bounced back from the ground, a soft crescent low on the far side.
    p.Fill(Shape::Disc({64, 64}, 58.0f).Minus(Shape::Disc({58, 56}, 58.0f)),
           Paint::Radial({92, 96}, 40.0f, Color::White(0.35f), Color::White(0.0f)));
    Highlight(p, {44, 38}, 18.0f, 0.9f);
    p.Stroke(body, 2.5f, Color::Grey(0.4f, 0.55f));
    return s;
}

Sprite DrawDot() {
    Sprite s = MakeSprite(32, 32);
    Painter(s.image).FillDisc({16, 16}, 15.5f,
                              Paint::Radial({12, 11}, 22.0f, Color::White(), Color::Grey(0.8f)));
    return s;
}

// A square block face: light at the top, a darker rim, 9-sliceable.
Sprite DrawBoxFace(float cornerRadius) {
    Sprite s = MakeSprite(128, 128);
    Painter p(s.image);
    const Shape face = Shape::Box({64, 64}, {64, 64}, cornerRadius);
    p.Fill(face, Vertical(0.0f, 128.0f, Color::White(), Color::Grey(0.84f)));
    p.Stroke(face, 6.0f, Color::Grey(0.6f));
    p.Stroke(face.Grown(-6.0f), 2.0f, Color::White(0.7f));
    const int border = static_cast<int>(std::ceil(cornerRadius)) + 10;
    s.borders = {border, border, border, border};
    return s;
}

Sprite DrawBox() {
    return DrawBoxFace(0.0f);
}
Sprite DrawBoxRounded() {
    return DrawBoxFace(24.0f);
}

Sprite DrawBoxOutline() {
    Sprite s = MakeSprite(128, 128);
    Painter(s.image).StrokeRoundedBox({64, 64}, {64, 64}, 0.0f, 8.0f, Color::White());
    s.borders = {12, 12, 12, 12};
    return s;
}

// The star used by the pieces and the icon: five tips, rounded.
struct StarGeometry {
    P centre{64.0f, 68.0f};
    float outer = 56.0f;
    float inner = 25.0f;
    float round = 5.0f;
    Shape Get() const {
        return Shape::Star(centre, 5, outer - round, inner - round * 0.5f).Grown(round);
    }
};

Sprite DrawStar() {
    Sprite s = MakeSprite(128, 128);
    Painter p(s.image);
    const StarGeometry g;
    const Shape star = g.Get();
    p.Fill(star, Vertical(8.0f, 120.0f, Color::White(), Color::Grey(0.82f)));
    StarFacets(p, star, g.centre, 5, g.outer, g.inner, 1.0f);
    p.Stroke(star, 3.0f, Color::Grey(0.5f, 0.9f));
    return s;
}

// A pick-up ball: green glass with a white plus, so it never reads as the
// player's own ball (the game tints pick-ups white when they come back).
Sprite DrawExtraBall() {
    Sprite s = MakeSprite(128, 128);
    Painter p(s.image);
    const Shape body = Shape::Disc({64, 64}, 63.5f);
    p.Fill(body, Paint::Radial({48, 42}, 100.0f,
                               {{0.0f, Color::Hex(0xC8FFE0)},
                                {0.4f, Color::Hex(0x5EE29A)},
                                {1.0f, Color::Hex(0x1E8C55)}}));
    const Shape plus =
        Shape::Union({Shape::Box({64, 64}, {30, 9}, 4.0f), Shape::Box({64, 64}, {9, 30}, 4.0f)});
    p.Fill(plus, Color::White(0.95f));
    Highlight(p, {44, 38}, 16.0f, 0.8f);
    p.Stroke(body, 2.5f, Color::Hex(0x145C38, 0.8f));
    return s;
}

Sprite DrawStarOutline() {
    Sprite s = MakeSprite(128, 128);
    Painter(s.image).Stroke(StarGeometry{}.Get(), 9.0f, Color::White());
    return s;
}

Sprite DrawArrow() {
    Sprite s = MakeSprite(128, 64);
    Painter p(s.image);
    const Shape arrow = Shape::Arrow({8, 32}, {119, 32}, 18.0f, 46.0f, 48.0f).Grown(4.0f);
    p.Fill(arrow, Vertical(4.0f, 60.0f, Color::White(), Color::Grey(0.8f)));
    p.Stroke(arrow, 3.0f, Color::Grey(0.5f, 0.9f));
    return s;
}

Sprite DrawPin() {
    Sprite s = MakeSprite(64, 64);
    Painter p(s.image);
    const P c{32, 32};
    p.FillDisc(c, 31.5f, Paint::Radial({24, 22}, 44.0f, Color::Grey(1.0f), Color::Grey(0.55f)));
    p.StrokeRing(c, 31.5f, 3.0f, Color::Grey(0.35f));
    // A sunken socket with its axle.
    p.FillDisc(c, 12.0f, Paint::Radial({36, 36}, 14.0f, Color::Grey(0.7f), Color::Grey(0.4f)));
    p.FillDisc(c, 6.0f, Paint::Radial({30, 30}, 8.0f, Color::White(), Color::Grey(0.65f)));
    Highlight(p, {22, 19}, 10.0f, 0.8f);
    return s;
}

// Spikes on both faces of a spine: a trap swallows the ball whichever side
// it strikes, so no face may look safe. Centred like every block, so the
// spikes are drawn over the collider that swallows the ball.
Sprite DrawTrap() {
    Sprite s = MakeSprite(128, 128);
    Painter p(s.image);
    std::vector<Shape> spikes;
    for (int i = 0; i < 4; ++i) {
        const float x = 4.0f + 30.0f * static_cast<float>(i);
        spikes.push_back(Shape::Triangle({x + 1.5f, 56}, {x + 28.5f, 56}, {x + 15.0f, 4}));
        spikes.push_back(Shape::Triangle({x + 1.5f, 72}, {x + 28.5f, 72}, {x + 15.0f, 124}));
    }
    const Shape spine = Shape::Box({64, 64}, {63, 14}, 6.0f);
    p.Fill(Shape::Union(spikes).Grown(3.0f), Color::Grey(0.3f));
    for (size_t i = 0; i < spikes.size(); ++i) {
        // Lit left flank, shaded right flank, split at the ridge.
        const float x = 4.0f + 30.0f * static_cast<float>(i / 2);
        p.Fill(spikes[i], Paint::Linear({x, 0}, {x + 30.0f, 0},
                                        {{0.0f, Color::Grey(1.0f)},
                                         {0.5f, Color::Grey(0.9f)},
                                         {0.5f, Color::Grey(0.68f)},
                                         {1.0f, Color::Grey(0.58f)}}));
    }
    p.Fill(spine.Grown(2.0f), Color::Grey(0.3f));
    p.Fill(spine, Vertical(50.0f, 78.0f, Color::Grey(0.85f), Color::Grey(0.55f)));
    for (int i = 0; i < 4; ++i) {
        p.FillDisc({19.0f + 30.0f * static_cast<float>(i), 64}, 4.0f, Color::Grey(0.4f));
    }
    return s;
}

// The frame all three blocks share: a face, a rim, and an inner light line.
void BlockFrame(Painter& p, const Paint& face, const Color& rim) {
    const Shape box = Shape::Box({64, 64}, {64, 64}, 10.0f);
    p.Fill(box, face);
    p.Stroke(box, 6.0f, rim);
    p.Stroke(box.Grown(-6.0f), 2.0f, Color::White(0.5f));
}

Sprite DrawBlockBreak() {
    Sprite s = MakeSprite(128, 128);
    Painter p(s.image);
    BlockFrame(p, Vertical(0.0f, 128.0f, Color::White(), Color::Grey(0.82f)), Color::Grey(0.55f));
    // Cracks: a lit lip drawn first, then the dark split just above it.
    const std::vector<std::vector<P>> cracks = {
        {{34, 6}, {46, 32}, {40, 54}, {62, 66}, {58, 90}, {74, 122}},
        {{62, 66}, {92, 58}, {122, 72}},
        {{46, 32}, {72, 22}, {86, 6}},
        {{58, 90}, {30, 102}},
    };
    for (const Color& tone : {Color::White(0.8f), Color::Grey(0.35f)}) {
        const P shift = tone.r > 0.5f ? P{1.5f, 1.5f} : P{0.0f, 0.0f};
        for (const auto& crack : cracks) {
            for (size_t i = 1; i < crack.size(); ++i) {
                const float width = 4.5f - static_cast<float>(i) * 0.5f;
                p.DrawLine(crack[i - 1] + shift, crack[i] + shift, width, tone);
            }
        }
    }
    return s;
}

Sprite DrawBlockPush() {
    Sprite s = MakeSprite(128, 128);
    Painter p(s.image);
    BlockFrame(p, Vertical(0.0f, 128.0f, Color::White(), Color::Grey(0.82f)), Color::Grey(0.55f));
    const P c{64, 64};
    std::vector<Shape> parts{Shape::Disc(c, 9.0f)};
    for (int i = 0; i < 4; ++i) {
        const P dir = P::FromAngle(kPi * 0.5f * static_cast<float>(i));
        parts.push_back(Shape::Arrow(c, c + dir * 42.0f, 10.0f, 18.0f, 28.0f).Grown(1.5f));
    }
    const Shape cross = Shape::Union(parts);
    p.Fill(cross.Translated({1.5f, 2.0f}), Color::White(0.8f));
    p.Fill(cross, Color::Grey(0.45f));
    return s;
}

Sprite DrawBlockImpassable() {
    Sprite s = MakeSprite(128, 128);
    Painter p(s.image);
    BlockFrame(p, Paint::Stripes(-kPi / 4.0f, 32.0f, 14.0f, Color::Grey(0.62f), Color::Grey(0.42f)),
               Color::Grey(0.22f));
    for (const P rivet : {P{16, 16}, P{112, 16}, P{16, 112}, P{112, 112}}) {
        p.FillDisc(rivet, 7.0f, Color::Grey(0.25f));
        p.FillDisc(rivet, 5.0f,
                   Paint::Radial(rivet - P{2, 2}, 7.0f, Color::White(), Color::Grey(0.6f)));
    }
    return s;
}

// ---------------------------------------------------------------------------
// 2b. Marks that tell the level pieces apart without colour: a lock on a
// frozen pin, chasing arrows round a spinning one, a hinge with turn arrows on
// a turning door, chevrons at the exits. Drawn in colour (white glyphs on an
// ink edge) so they read on any block and any background; the game leaves
// them untinted, except "chevron", which is white and takes a world's accent.

// An arc from `start` sweeping clockwise on screen by `sweep`, ending in an
// arrowhead `head` long.
Shape CurvedArrow(P c, float radius, float width, float start, float sweep, float head) {
    const float end = start + sweep;
    const P radial = P::FromAngle(end);
    const P along{-radial.y, radial.x};  // the clockwise direction at the end
    const P at = c + radial * radius;
    const Shape tip = Shape::Triangle(at + radial * (width * 1.3f), at - radial * (width * 1.3f),
                                      at + along * head);
    return Shape::Union({Shape::Arc(c, radius, width, start, sweep), tip});
}

// Ink edge and soft shadow under a white glyph, then the glyph.
void InkGlyph(Painter& p, const Shape& glyph, float edge) {
    p.SetSoftness(4.0f);
    p.Fill(glyph.Grown(edge).Translated({0.0f, 2.0f}), Color::Black(0.35f));
    p.SetSoftness(1.0f);
    p.Fill(glyph.Grown(edge), kInk);
    p.Fill(glyph, GlyphPaint());
}

// The steel plate a pin or hinge is set in.
void PinPlate(Painter& p, P c, float radius) {
    p.FillDisc(c, radius,
               Paint::Radial(c - P{radius, radius} * 0.3f, radius * 1.4f, Color::Grey(1.0f),
                             Color::Grey(0.6f)));
    p.StrokeRing(c, radius, std::max(2.0f, radius * 0.1f), kInk);
}

// A frozen pin: a padlock on the plate.
Sprite DrawPinLocked() {
    Sprite s = MakeSprite(64, 64);
    Painter p(s.image);
    const P c{32, 32};
    PinPlate(p, c, 31.0f);
    const Shape shackle = Shape::Union({Shape::Arc({32, 27}, 9.0f, 5.0f, kPi, kPi),
                                        Shape::Line({23, 27}, {23, 32}, 5.0f),
                                        Shape::Line({41, 27}, {41, 32}, 5.0f)});
    const Shape body = Shape::Box({32, 39}, {14, 10}, 3.0f);
    p.Fill(shackle, kInk);
    p.Fill(body, kInk);
    p.FillDisc({32, 37}, 3.0f, Color::Grey(0.85f));
    p.Fill(Shape::Line({32, 38}, {32, 44}, 2.5f), Color::Grey(0.85f));
    return s;
}

// A spinning pin: three arrows chase each other round the pin.
Sprite DrawPinSpin() {
    Sprite s = MakeSprite(96, 96);
    Painter p(s.image);
    const P c{48, 48};
    std::vector<Shape> arrows;
    for (int i = 0; i < 3; ++i) {
        const float start = kPi * 2.0f * static_cast<float>(i) / 3.0f - kPi / 2.0f;
        arrows.push_back(CurvedArrow(c, 36.0f, 7.0f, start, kPi * 0.42f, 14.0f));
    }
    InkGlyph(p, Shape::Union(arrows), 3.0f);
    PinPlate(p, c, 15.0f);
    p.FillDisc(c, 5.0f, kInk);
    return s;
}

// A turning door: a hinge barrel with two turn arrows, drawn turning
// clockwise (the builder mirrors it for a door that turns the other way).
Sprite DrawHingeTurn() {
    Sprite s = MakeSprite(96, 96);
    Painter p(s.image);
    const P c{48, 48};
    const Shape arrows =
        Shape::Union({CurvedArrow(c, 34.0f, 8.0f, -kPi * 0.95f, kPi * 0.5f, 16.0f),
                      CurvedArrow(c, 34.0f, 8.0f, kPi * 0.05f, kPi * 0.5f, 16.0f)});
    InkGlyph(p, arrows, 3.0f);
    PinPlate(p, c, 17.0f);
    // The barrel's knuckles: a hinge, not a pin.
    p.Fill(Shape::Box(c, {4.0f, 13.0f}, 2.0f), kInk);
    return s;
}

// A round bumper, grey for a tint: a dark rim, a domed face and a lit ring,
// so a round solid never reads as a flat disc or a pick-up.
Sprite DrawBumper() {
    Sprite s = MakeSprite(128, 128);
    Painter p(s.image);
    const P c{64, 64};
    p.FillDisc(c, 63.5f, Color::Grey(0.45f));
    p.FillDisc(c, 54.0f, Paint::Radial({52, 48}, 70.0f, Color::White(), Color::Grey(0.72f)));
    p.StrokeRing(c, 40.0f, 5.0f, Color::White(0.9f));
    p.FillDisc(c, 14.0f, Color::Grey(0.6f));
    Highlight(p, {46, 42}, 14.0f, 0.7f);
    return s;
}

// Two chevrons pointing along +x: the way out of an exit.
Sprite DrawChevron() {
    Sprite s = MakeSprite(64, 64);
    Painter p(s.image);
    std::vector<Shape> parts;
    for (const float x : {14.0f, 34.0f}) {
        parts.push_back(Shape::Line({x, 14}, {x + 16.0f, 32}, 9.0f));
        parts.push_back(Shape::Line({x + 16.0f, 32}, {x, 50}, 9.0f));
    }
    const Shape chevrons = Shape::Union(parts);
    p.Fill(chevrons.Grown(2.5f), Color::Grey(0.25f, 0.8f));
    p.Fill(chevrons, Color::White());
    return s;
}

// ---------------------------------------------------------------------------
// 3. UI frames

Sprite DrawGradientV() {
    Sprite s = MakeSprite(8, 128);
    Painter(s.image).FillAll(Vertical(0.0f, 128.0f, Color::White(1.0f), Color::White(0.0f)));
    return s;
}

Sprite DrawPanel() {
    Sprite s = MakeSprite(128, 128);
    Painter p(s.image);
    const Shape body = Shape::Box({64, 62}, {61, 59}, 32.0f);
    p.SetSoftness(8.0f);
    p.Fill(body.Translated({0, 4}), Color::Black(0.28f));
    p.SetSoftness(1.0f);
    p.Fill(body, Vertical(3.0f, 121.0f, Color::White(), Color::Grey(0.92f)));
    p.Stroke(body, 4.0f, Color::Grey(0.7f));
    p.Stroke(body.Grown(-4.0f), 2.0f, Color::White(0.9f));
    s.borders = {42, 42, 42, 48};
    return s;
}

Sprite DrawButton() {
    Sprite s = MakeSprite(128, 112);
    Painter p(s.image);
    const Shape face = Shape::Box({64, 48}, {60, 42}, 30.0f);
    const Shape lip = face.Translated({0, 10});
    p.SetSoftness(6.0f);
    p.Fill(lip.Translated({0, 4}), Color::Black(0.3f));
    p.SetSoftness(1.0f);
    p.Fill(Shape::Union({face, lip}).Grown(2.0f), Color::Grey(0.35f));
    p.Fill(lip, Color::Grey(0.62f));
    p.Fill(face, Vertical(6.0f, 90.0f, Color::Grey(1.0f), Color::Grey(0.86f)));
    // Gloss on the upper half of the face.
    p.Fill(Shape::Box({64, 28}, {48, 14}, 14.0f), Color::White(0.45f));
    s.borders = {40, 40, 38, 48};
    return s;
}

// The level map's cells: a raised tile per chapter colour, and a grey one
// for locked levels. Slices keep the rounded corners at any cell size.
struct TileColours {
    Color top, bottom, lip;
};
constexpr std::array kTileColours{
    TileColours{Color::Hex(0x767C90), Color::Hex(0x5A5F72), Color::Hex(0x3E4252)},  // locked
    TileColours{Color::Hex(0x5ED16F), Color::Hex(0x2FA84A), Color::Hex(0x1E7A34)},  // chapter 1
    TileColours{Color::Hex(0x4FB3FF), Color::Hex(0x2A7FE0), Color::Hex(0x1C58A6)},  // chapter 2
    TileColours{Color::Hex(0xFF9A4F), Color::Hex(0xE8632A), Color::Hex(0xA8421A)},  // chapter 3
};

template <int N>
Sprite DrawCell() {
    const TileColours& c = kTileColours[N];
    Sprite s = MakeSprite(128, 128);
    Painter p(s.image);
    const Shape face = Shape::Box({64, 58}, {58, 52}, 26.0f);
    const Shape lip = face.Translated({0, 8});
    p.SetSoftness(6.0f);
    p.Fill(lip.Translated({0, 4}), Color::Black(0.3f));
    p.SetSoftness(1.0f);
    p.Fill(lip, c.lip);
    p.Fill(face, Vertical(6.0f, 110.0f, c.top, c.bottom));
    p.Fill(Shape::Box({64, 30}, {46, 14}, 14.0f), Color::White(0.25f));
    s.borders = {36, 36, 36, 44};
    return s;
}

// A chapter's banner: a wide band in the chapter's colour.
template <int N>
Sprite DrawChapter() {
    const TileColours& c = kTileColours[N];
    Sprite s = MakeSprite(128, 96);
    Painter p(s.image);
    const Shape band = Shape::Box({64, 46}, {60, 40}, 24.0f);
    p.SetSoftness(6.0f);
    p.Fill(band.Translated({0, 4}), Color::Black(0.3f));
    p.SetSoftness(1.0f);
    p.Fill(band, Vertical(6.0f, 86.0f, c.top, c.lip));
    p.Stroke(band.Grown(-4.0f), 3.0f, Color::White(0.35f));
    s.borders = {34, 34, 34, 34};
    return s;
}

Sprite DrawWhite() {
    Sprite s = MakeSprite(8, 8);
    s.image.Fill({255, 255, 255, 255});
    s.pixelsPerUnit = 8.0f;
    return s;
}

// ---------------------------------------------------------------------------
// 4. Icons (128 px, coloured, ink outline)

Sprite DrawIconHint() {
    Sprite s = MakeSprite(128, 128);
    Painter p(s.image);
    p.SetSoftness(30.0f);
    p.FillDisc({64, 48}, 34.0f, Color::Hex(0xFFE066, 0.7f));
    p.SetSoftness(1.0f);
    const Shape glass =
        Shape::Union({Shape::Disc({64, 48}, 32.0f),
                      Shape::Polygon({{44, 66}, {84, 66}, {76, 88}, {52, 88}}).Grown(2.0f)});
    const Shape base =
        Shape::Union({Shape::Box({64, 96}, {15, 9}, 4.0f), Shape::Box({64, 108}, {9, 5}, 4.0f)});
    InkBackdrop(p, Shape::Union({glass, base}));
    p.Fill(glass, Paint::Radial({56, 38}, 52.0f, Color::Hex(0xFFF6C2), Color::Hex(0xFFB300)));
    p.Fill(base, Paint::Linear({48, 0}, {80, 0}, Color::Grey(0.92f), Color::Grey(0.55f)));
    p.DrawLine({50, 100}, {78, 100}, 2.5f, kInk.WithAlpha(0.7f));
    // Filament.
    const std::array<P, 5> wire{P{54, 70}, P{58, 58}, P{64, 68}, P{70, 58}, P{74, 70}};
    for (size_t i = 1; i < wire.size(); ++i) {
        p.DrawLine(wire[i - 1], wire[i], 3.5f, Color::Hex(0xE65100));
    }
    p.Fill(Shape::Arc({64, 48}, 22.0f, 6.0f, kPi * 1.05f, kPi * 0.38f), Color::White(0.85f));
    return s;
}

Sprite DrawIconSkip() {
    Sprite s = MakeSprite(128, 128);
    Painter p(s.image);
    const Shape first = Shape::Triangle({24, 34}, {24, 94}, {62, 64}).Grown(4.0f);
    const Shape second = Shape::Triangle({64, 34}, {64, 94}, {102, 64}).Grown(4.0f);
    const Shape both = Shape::Union({first, second});
    InkBackdrop(p, both);
    p.Fill(both, Vertical(28.0f, 100.0f, Color::Hex(0x7FD4FF), Color::Hex(0x1E88E5)));
    p.Fill(Shape::Box({64, 48}, {40, 6}, 6.0f).Intersected(both), Color::White(0.35f));
    return s;
}

Sprite DrawIconStar() {
    Sprite s = MakeSprite(128, 128);
    Painter p(s.image);
    StarGeometry g;
    g.outer = 52.0f;
    g.inner = 23.0f;
    const Shape star = g.Get();
    InkBackdrop(p, star);
    p.Fill(star, Vertical(14.0f, 118.0f, Color::Hex(0xFFE680), Color::Hex(0xFF9F0A)));
    StarFacets(p, star, g.centre, 5, g.outer, g.inner, 1.2f);
    Highlight(p, {50, 50}, 12.0f, 0.7f);
    return s;
}

// The speaker of both sound icons.
Shape Speaker() {
    return Shape::Union({Shape::Box({34, 64}, {12, 15}, 3.0f),
                         Shape::Polygon({{40, 49}, {66, 26}, {66, 102}, {40, 79}}).Grown(2.0f)});
}

// Red bars with an ink rim; all rims first, so crossing bars read as one mark.
void RedBars(Painter& p, std::initializer_list<std::array<P, 2>> bars) {
    for (const auto& [a, b] : bars) {
        p.SetSoftness(6.0f);
        p.DrawLine(a + P{0, 4}, b + P{0, 4}, 12.0f + kInkWidth * 2.0f, Color::Black(0.3f));
        p.SetSoftness(1.0f);
    }
    for (const auto& [a, b] : bars) p.DrawLine(a, b, 12.0f + kInkWidth * 2.0f, kInk);
    for (const auto& [a, b] : bars) {
        p.DrawLine(a, b, 12.0f,
                   Vertical(std::min(a.y, b.y), std::max(a.y, b.y), Color::Hex(0xFF7B7F),
                            Color::Hex(0xE53935)));
    }
}

Sprite DrawIconSound() {
    Sprite s = MakeSprite(128, 128);
    Painter p(s.image);
    const Shape waves = Shape::Union({Shape::Arc({62, 64}, 20.0f, 9.0f, -kPi / 4.0f, kPi / 2.0f),
                                      Shape::Arc({62, 64}, 38.0f, 9.0f, -kPi / 3.5f, kPi / 1.75f)});
    const Shape all = Shape::Union({Speaker(), waves});
    InkBackdrop(p, all);
    p.Fill(all, GlyphPaint());
    return s;
}

Sprite DrawIconSoundOff() {
    Sprite s = MakeSprite(128, 128);
    Painter p(s.image);
    const Shape speaker = Speaker();
    InkBackdrop(p, speaker);
    p.Fill(speaker, GlyphPaint());
    RedBars(p, {{P{82, 48}, P{106, 78}}, {P{82, 78}, P{106, 48}}});
    return s;
}

Shape Notes() {
    return Shape::Union({
        Shape::Disc({42, 92}, 14.0f),
        Shape::Disc({90, 82}, 14.0f),
        Shape::Line({52, 92}, {52, 34}, 8.0f),
        Shape::Line({100, 82}, {100, 24}, 8.0f),
        Shape::Polygon({{49, 28}, {104, 18}, {104, 34}, {49, 44}}),
    });
}

Sprite DrawIconMusic() {
    Sprite s = MakeSprite(128, 128);
    Painter p(s.image);
    const Shape notes = Notes();
    InkBackdrop(p, notes);
    p.Fill(notes, GlyphPaint());
    Highlight(p, {37, 87}, 6.0f, 0.8f);
    Highlight(p, {85, 77}, 6.0f, 0.8f);
    return s;
}

Sprite DrawIconMusicOff() {
    Sprite s = DrawIconMusic();
    Painter p(s.image);
    RedBars(p, {{P{22, 22}, P{106, 106}}});
    return s;
}

Sprite DrawIconHome() {
    Sprite s = MakeSprite(128, 128);
    Painter p(s.image);
    const Shape roof = Shape::Triangle({64, 16}, {114, 62}, {14, 62}).Grown(3.0f);
    const Shape chimney = Shape::Box({90, 32}, {7, 14}, 2.0f);
    const Shape walls = Shape::Box({64, 86}, {34, 28}, 4.0f);
    InkBackdrop(p, Shape::Union({roof, chimney, walls}));
    p.Fill(chimney, Color::Hex(0xB23A3A));
    p.Fill(walls, GlyphPaint());
    p.Fill(roof, Vertical(16.0f, 64.0f, Color::Hex(0xFF8A80), Color::Hex(0xE53935)));
    const Shape door = Shape::Box({64, 96}, {11, 18}, 4.0f);
    p.Fill(door.Grown(3.0f), kInk);
    p.Fill(door, Vertical(78.0f, 114.0f, Color::Hex(0xA1887F), Color::Hex(0x6D4C41)));
    return s;
}

Sprite DrawIconReplay() {
    Sprite s = MakeSprite(128, 128);
    Painter p(s.image);
    const P c{64, 66};
    const float radius = 36.0f;
    const float start = -kPi / 4.0f;
    const float sweep = kPi * 1.55f;
    const float end = start + sweep;
    const P radial = P::FromAngle(end);
    const P along{-radial.y, radial.x};  // the clockwise direction at the end
    const P at = c + radial * radius;
    const Shape head = Shape::Triangle(at + radial * 20.0f - along * 4.0f,
                                       at - radial * 20.0f - along * 4.0f, at + along * 22.0f)
                           .Grown(2.0f);
    const Shape arrow = Shape::Union({Shape::Arc(c, radius, 14.0f, start, sweep - 0.15f), head});
    InkBackdrop(p, arrow);
    p.Fill(arrow, GlyphPaint());
    return s;
}

Sprite DrawIconNext() {
    Sprite s = MakeSprite(128, 128);
    Painter p(s.image);
    const Shape play = Shape::Triangle({38, 22}, {38, 106}, {104, 64}).Grown(6.0f);
    InkBackdrop(p, play);
    p.Fill(play, Vertical(18.0f, 110.0f, Color::Hex(0x8BEA8F), Color::Hex(0x2E9E44)));
    p.Fill(Shape::Triangle({44, 32}, {44, 62}, {72, 48}).Grown(3.0f), Color::White(0.35f));
    return s;
}

Sprite DrawIconLock() {
    Sprite s = MakeSprite(128, 128);
    Painter p(s.image);
    const Shape shackle = Shape::Union({Shape::Arc({64, 50}, 25.0f, 12.0f, kPi, kPi),
                                        Shape::Line({39, 50}, {39, 64}, 12.0f),
                                        Shape::Line({89, 50}, {89, 64}, 12.0f)});
    const Shape body = Shape::Box({64, 86}, {38, 28}, 10.0f);
    InkBackdrop(p, Shape::Union({shackle, body}));
    p.Fill(shackle, Paint::Linear({30, 0}, {98, 0},
                                  {{0.0f, Color::Grey(0.95f)},
                                   {0.5f, Color::Grey(0.75f)},
                                   {1.0f, Color::Grey(0.55f)}}));
    p.Fill(body, Vertical(58.0f, 114.0f, Color::Hex(0xFFE082), Color::Hex(0xF59E0B)));
    p.Fill(Shape::Box({64, 66}, {32, 4}, 4.0f), Color::White(0.4f));
    p.Fill(Shape::Union({Shape::Disc({64, 80}, 8.0f),
                         Shape::Triangle({64, 78}, {57, 102}, {71, 102}).Grown(1.5f)}),
           kInk);
    return s;
}

Sprite DrawIconWheel() {
    Sprite s = MakeSprite(128, 128);
    Painter p(s.image);
    const P c{64, 68};
    const float radius = 50.0f;
    const Shape disc = Shape::Disc(c, radius);
    InkBackdrop(p, disc);
    constexpr std::array<uint32_t, 8> colours{0xFF5A5F, 0xFFC93C, 0x4CD964, 0x5AC8FA,
                                              0xA66CFF, 0xFF9F1C, 0x2EC4B6, 0xF15BB5};
    for (size_t i = 0; i < colours.size(); ++i) {
        const float a0 = kPi * 0.25f * static_cast<float>(i) - kPi / 2.0f;
        std::vector<P> wedge{c};
        for (int k = 0; k <= 4; ++k) {
            // Just past the rim and a hair wider than 45 degrees, so neighbours overlap.
            const float angle = a0 - 0.02f + (kPi * 0.25f + 0.04f) * static_cast<float>(k) / 4.0f;
            wedge.push_back(c + P::FromAngle(angle) * (radius * 1.1f));
        }
        p.Fill(Shape::Polygon(wedge).Intersected(disc), Color::Hex(colours[i]));
    }
    // Spokes, a soft inner shade, the rim with its bulbs, the hub.
    for (int i = 0; i < 8; ++i) {
        const P dir = P::FromAngle(kPi * 0.25f * static_cast<float>(i) - kPi / 2.0f);
        p.DrawLine(c, c + dir * radius, 3.0f, Color::White(0.9f));
    }
    p.Fill(disc,
           Paint::Radial(c, radius, {{0.6f, Color::Black(0.0f)}, {1.0f, Color::Black(0.2f)}}));
    p.StrokeRing(c, radius, 7.0f,
                 Vertical(18.0f, 118.0f, Color::Hex(0xFFE9A8), Color::Hex(0xE0A100)));
    for (int i = 0; i < 8; ++i) {
        const P dir = P::FromAngle(kPi * 0.25f * static_cast<float>(i) - kPi / 2.0f + kPi / 8.0f);
        p.FillDisc(c + dir * (radius - 3.5f), 2.5f, Color::White());
    }
    p.FillDisc(c, 12.0f, kInk);
    p.FillDisc(c, 8.0f,
               Paint::Radial(c - P{3, 3}, 10.0f, Color::Hex(0xFFF3C4), Color::Hex(0xE0A100)));
    // The pointer at the top.
    const Shape pointer = Shape::Triangle({54, 6}, {74, 6}, {64, 28}).Grown(2.0f);
    p.Fill(pointer.Grown(4.0f), kInk);
    p.Fill(pointer, Vertical(4.0f, 30.0f, Color::Hex(0xFF7B7F), Color::Hex(0xD32F2F)));
    return s;
}

Sprite DrawIconShop() {
    Sprite s = MakeSprite(128, 128);
    Painter p(s.image);
    const Shape handle = Shape::Arc({64, 46}, 20.0f, 8.0f, kPi, kPi);
    const Shape bag = Shape::Polygon({{30, 46}, {98, 46}, {104, 112}, {24, 112}}).Grown(4.0f);
    InkBackdrop(p, Shape::Union({handle, bag}));
    p.Fill(handle, Color::Grey(0.85f));
    p.Fill(bag, Vertical(42.0f, 116.0f, Color::Hex(0xFFA270), Color::Hex(0xF4511E)));
    p.Fill(Shape::Box({64, 52}, {34, 3}, 3.0f), Color::White(0.35f));
    // A star on the bag: the shop sells looks.
    const Shape star = Shape::Star({64, 82}, 5, 20.0f, 9.0f).Grown(1.5f);
    p.Fill(star.Grown(3.0f), kInk.WithAlpha(0.8f));
    p.Fill(star, Vertical(62.0f, 100.0f, Color::White(), Color::Hex(0xFFE680)));
    return s;
}

Sprite DrawIconBack() {
    Sprite s = MakeSprite(128, 128);
    Painter p(s.image);
    const Shape arrow = Shape::Arrow({106, 64}, {22, 64}, 24.0f, 44.0f, 72.0f).Grown(4.0f);
    InkBackdrop(p, arrow);
    p.Fill(arrow, GlyphPaint());
    return s;
}

// ---------------------------------------------------------------------------
// 5. Game pictures

}  // namespace

void SpriteLibrary::PaintSlingshot(Painter& p, PixelPoint origin, float scale) {
    const auto at = [&](float x, float y) { return origin + P{x, y} * scale; };
    const float softness = p.Softness();
    const P crotch = at(64, 118);
    const P left = at(kSlingshotLeftTip.x, kSlingshotLeftTip.y);
    const P right = at(kSlingshotRightTip.x, kSlingshotRightTip.y);
    const Shape trunk = Shape::Line(at(64, 172), crotch, 26.0f * scale);
    const Shape leftArm = Shape::Line(crotch, left, 20.0f * scale);
    const Shape rightArm = Shape::Line(crotch, right, 20.0f * scale);
    const Shape wood = Shape::Union({trunk, leftArm, rightArm});
    p.SetSoftness(std::max(1.0f, 6.0f * scale));
    p.Fill(wood.Grown(4.0f * scale).Translated(P{3, 3} * scale), Color::Black(0.3f));
    p.SetSoftness(1.0f);
    p.Fill(wood.Grown(4.0f * scale), Color::Hex(0x4A2A12));
    p.Fill(wood, Paint::Linear(at(40, 0), at(88, 0), Color::Hex(0xC08552), Color::Hex(0x7A4A26)));
    // Grain: a lit streak along each limb.
    p.DrawLine(at(58, 170), at(58, 124), 5.0f * scale, Color::Hex(0xE0A872, 0.7f));
    p.DrawLine(crotch + P{-6, -6} * scale, left + P{-2, 6} * scale, 4.0f * scale,
               Color::Hex(0xE0A872, 0.7f));
    p.DrawLine(crotch + P{-4, -8} * scale, right + P{-6, 4} * scale, 4.0f * scale,
               Color::Hex(0xE0A872, 0.6f));
    // Leather wraps where the band is tied.
    for (const P tip : {left, right}) {
        const P along = (crotch - tip) * (1.0f / (crotch - tip).Length());
        const P across{-along.y, along.x};
        for (const float distance : {14.0f, 22.0f}) {
            const P mid = tip + along * (distance * scale);
            p.DrawLine(mid - across * (12.0f * scale), mid + across * (12.0f * scale), 6.0f * scale,
                       Color::Hex(0x3E2723));
        }
    }
    p.SetSoftness(softness);
}

namespace {

Sprite DrawSlingshot() {
    const P design = SpriteLibrary::kSlingshotDesign;
    Sprite s = MakeSprite(static_cast<int>(design.x), static_cast<int>(design.y));
    Painter p(s.image);
    SpriteLibrary::PaintSlingshot(p, {0, 0}, 1.0f);
    // The pivot is the point midway between the prong tips.
    s.pivot = {0.5f, 1.0f - (SpriteLibrary::kSlingshotLeftTip.y / design.y)};
    return s;
}

Sprite DrawExplosion() {
    Sprite s = MakeSprite(128, 128);
    Painter p(s.image);
    const P c{64, 64};
    p.SetSoftness(24.0f);
    p.FillDisc(c, 44.0f, Color::Hex(0xFFB347, 0.6f));
    p.SetSoftness(1.0f);
    // An uneven burst: the tips reach out by different amounts.
    constexpr std::array<float, 12> reach{58, 46, 54, 60, 44, 52, 58, 48, 56, 60, 45, 53};
    std::vector<P> outline;
    for (size_t i = 0; i < reach.size() * 2; ++i) {
        const float angle =
            kPi * static_cast<float>(i) / static_cast<float>(reach.size()) - kPi / 2.0f;
        const float r = i % 2 == 0 ? reach[i / 2] : 30.0f;
        outline.push_back(c + P::FromAngle(angle) * r);
    }
    const Shape burst = Shape::Polygon(outline).Grown(2.0f);
    p.Fill(burst, Paint::Radial(c, 60.0f,
                                {{0.0f, Color::White()},
                                 {0.3f, Color::Hex(0xFFF176)},
                                 {0.65f, Color::Hex(0xFF9800)},
                                 {1.0f, Color::Hex(0xE64A19)}}));
    p.Fill(Shape::Star(c, 8, 34.0f, 18.0f, kPi / 8.0f).Grown(1.0f),
           Paint::Radial(c, 34.0f, Color::White(), Color::Hex(0xFFEB3B)));
    p.SetSoftness(12.0f);
    p.FillDisc(c, 10.0f, Color::White());
    return s;
}

Sprite DrawSparkle() {
    Sprite s = MakeSprite(64, 64);
    Painter p(s.image);
    const P c{32, 32};
    p.SetSoftness(16.0f);
    p.FillDisc(c, 12.0f, Color::White(0.55f));
    p.SetSoftness(1.0f);
    p.Fill(Shape::Star(c, 4, 30.0f, 5.0f), Color::White());
    p.Fill(Shape::Star(c, 4, 16.0f, 4.0f, kPi / 4.0f), Color::White(0.85f));
    return s;
}

Sprite DrawBackground(uint32_t top, uint32_t bottom) {
    Sprite s = MakeSprite(64, 114);
    Painter p(s.image);
    p.FillAll(Vertical(0.0f, 114.0f, Color::Hex(top), Color::Hex(bottom)));
    // A soft light from above, and a faint darkening of the corners.
    p.FillAll(Paint::Radial({32, 10}, 70.0f, Color::White(0.16f), Color::White(0.0f)));
    p.FillAll(
        Paint::Radial({32, 57}, 80.0f, {{0.55f, Color::Black(0.0f)}, {1.0f, Color::Black(0.22f)}}));
    s.pixelsPerUnit = 6.4f;
    return s;
}

// World 1 and the home screen: a deep blue, dark enough at the floor that
// the blue push blocks and the grey mirrors stand out from it.
Sprite DrawBg0() {
    return DrawBackground(0x1B2A55, 0x2F5C8A);
}
// The later worlds' backgrounds are drawn finer (16 px per unit over the
// 9 x 16 view) for their motifs. Both stay dark and muted below the pieces,
// so the learned colours (orange targets, blue push blocks, pink traps,
// yellow stars) keep their contrast on them.
constexpr int kWorldBgWidth = 144;
constexpr int kWorldBgHeight = 256;

// Deterministic scatter for the motifs: the same picture in every run.
struct Scatter {
    uint32_t state;
    float Next() {
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
    }
};

Sprite DrawWorldBackground(uint32_t top, uint32_t bottom) {
    Sprite s = MakeSprite(kWorldBgWidth, kWorldBgHeight);
    Painter(s.image).FillAll(
        Vertical(0.0f, static_cast<float>(kWorldBgHeight), Color::Hex(top), Color::Hex(bottom)));
    s.pixelsPerUnit = 16.0f;
    return s;
}

// The darkening of the corners every background ends with.
void Vignette(Painter& p, float w, float h) {
    p.FillAll(Paint::Radial({w / 2.0f, h / 2.0f}, h * 0.7f,
                            {{0.55f, Color::Black(0.0f)}, {1.0f, Color::Black(0.25f)}}));
}

// World 2, dusk: violet sky over a low warm glow, the first stars out and a
// line of far hills along the floor.
Sprite DrawBg1() {
    Sprite s = DrawWorldBackground(0x24173F, 0x6E3E6E);
    Painter p(s.image);
    const float w = kWorldBgWidth, h = kWorldBgHeight;
    p.FillAll(Paint::Radial({w * 0.5f, h * 1.02f}, h * 0.55f, Color::Hex(0xFFA987, 0.28f),
                            Color::Hex(0xFFA987, 0.0f)));
    Scatter rng{0x5EED1u};
    for (int i = 0; i < 46; ++i) {
        const P at{rng.Next() * w, rng.Next() * h * 0.62f};
        const float size = 0.6f + rng.Next() * 1.1f;
        const float alpha = 0.2f + 0.4f * rng.Next() * (1.0f - at.y / (h * 0.62f));
        p.FillDisc(at, size, Color::White(alpha));
    }
    std::vector<P> hills{{0, h}};
    for (int i = 0; i <= 12; ++i) {
        const float x = w * static_cast<float>(i) / 12.0f;
        hills.push_back({x, h * 0.9f - 9.0f * std::sin(static_cast<float>(i) * 1.3f) -
                                6.0f * std::sin(static_cast<float>(i) * 0.55f + 1.0f)});
    }
    hills.push_back({w, h});
    p.Fill(Shape::Polygon(hills), Color::Hex(0x1C1030, 0.55f));
    Vignette(p, w, h);
    return s;
}

// World 3, the deep: dark water lit by shafts of light from above, with
// bubbles rising.
Sprite DrawBg2() {
    Sprite s = DrawWorldBackground(0x08222B, 0x1A5A58);
    Painter p(s.image);
    const float w = kWorldBgWidth, h = kWorldBgHeight;
    p.SetSoftness(10.0f);
    for (const float x : {0.18f, 0.46f, 0.8f}) {
        const float top = w * x;
        p.Fill(Shape::Polygon(
                   {{top - 7, -4}, {top + 9, -4}, {top + 46, h * 0.8f}, {top + 8, h * 0.8f}}),
               Paint::Linear({0, 0}, {0, h * 0.8f}, Color::Hex(0xBFFFF0, 0.1f),
                             Color::Hex(0xBFFFF0, 0.0f)));
    }
    p.SetSoftness(1.0f);
    Scatter rng{0xB0BB1Eu};
    for (int i = 0; i < 22; ++i) {
        const P at{rng.Next() * w, h * 0.15f + rng.Next() * h * 0.8f};
        const float radius = 1.2f + rng.Next() * 2.4f;
        p.StrokeRing(at, radius, 0.8f, Color::Hex(0xCFFFF4, 0.08f + 0.1f * rng.Next()));
    }
    Vignette(p, w, h);
    return s;
}

// ---------------------------------------------------------------------------
// 5b. Ball skins: one picture per skin, in skin order. Each has its own hue
// and mark so that skins differ at a glance, not only by colour.

struct SkinLook {
    uint32_t base;
    uint32_t mark;
    int pattern;  // 0 plain, 1 band, 2 ring, 3 star, 4 dots, 5 cross
};

constexpr std::array<SkinLook, SpriteLibrary::kSkinCount> kSkins{{
    {0xF2F2F2, 0xB8C4D6, 0},
    {0xFF6B3D, 0xFFD23F, 1},
    {0x2E9BFF, 0xBFE6FF, 2},
    {0x3CCB5A, 0xE8FFD0, 4},
    {0xFFD23F, 0xFF8A00, 3},
    {0xE0457B, 0xFFD0E0, 5},
    {0x8FE3FF, 0xFFFFFF, 3},
    {0xFF8A80, 0xFFF0A0, 4},
    {0x9B6BFF, 0xE6D6FF, 1},
    {0x3D4A8F, 0xFFD23F, 3},
    {0xF5B700, 0xFFF6C0, 2},
    {0xFFFFFF, 0x2E9BFF, 5},
}};

}  // namespace

void SpriteLibrary::PaintSkinBall(Painter& p, PixelPoint centre, float radius, int skin) {
    const SkinLook& look = kSkins[static_cast<size_t>(std::clamp(skin, 0, kSkinCount - 1))];
    const Color base = Color::Hex(look.base);
    const Color mark = Color::Hex(look.mark);
    const float k = radius / 63.5f;
    const auto at = [&](float x, float y) { return centre + P{x - 64, y - 64} * k; };
    const Shape body = Shape::Disc(centre, radius);
    p.Fill(body,
           Paint::Radial(at(48, 42), 100.0f * k,
                         {{0.0f, base.Scaled(1.15f)}, {0.5f, base}, {1.0f, base.Scaled(0.62f)}}));
    switch (look.pattern) {
        case 1:
            p.Fill(Shape::Box(centre, P{128, 26} * k, 0).Intersected(body), mark.WithAlpha(0.9f));
            break;
        case 2:
            p.StrokeRing(centre, 40.0f * k, 9.0f * k, mark.WithAlpha(0.9f));
            break;
        case 3:
            p.FillStar(centre, 5, 34.0f * k, 15.0f * k, 0.0f, mark);
            break;
        case 4:
            for (int i = 0; i < 6; ++i) {
                const float a = static_cast<float>(i) * 1.0471976f;
                p.FillDisc(centre + P{std::cos(a), std::sin(a)} * (36.0f * k), 8.0f * k, mark);
            }
            p.FillDisc(centre, 10.0f * k, mark);
            break;
        case 5:
            p.Fill(Shape::Box(centre, P{22, 128} * k, 0).Intersected(body), mark.WithAlpha(0.85f));
            p.Fill(Shape::Box(centre, P{128, 22} * k, 0).Intersected(body), mark.WithAlpha(0.85f));
            break;
        default:
            break;
    }
    Highlight(p, at(44, 38), 16.0f * k, 0.8f);
    p.Stroke(body, std::max(1.0f, 2.5f * k), base.Scaled(0.45f).WithAlpha(0.7f));
}

namespace {

Sprite DrawSkinBall(int index) {
    Sprite s = MakeSprite(128, 128);
    Painter p(s.image);
    SpriteLibrary::PaintSkinBall(p, {64, 64}, 63.5f, index);
    return s;
}

template <int N>
Sprite DrawSkin() {
    return DrawSkinBall(N);
}

// ---------------------------------------------------------------------------
// 6. The name table

struct Entry {
    const char* name;
    Sprite (*draw)();
};

constexpr std::array kEntries{
    Entry{"disc", DrawDisc}, Entry{"ring", DrawRing}, Entry{"ball", DrawBall},
    Entry{"extra_ball", DrawExtraBall}, Entry{"dot", DrawDot}, Entry{"box", DrawBox},
    Entry{"box_rounded", DrawBoxRounded}, Entry{"box_outline", DrawBoxOutline},
    Entry{"star", DrawStar}, Entry{"star_outline", DrawStarOutline}, Entry{"arrow", DrawArrow},
    Entry{"pin", DrawPin}, Entry{"trap", DrawTrap}, Entry{"block_break", DrawBlockBreak},
    Entry{"block_push", DrawBlockPush}, Entry{"block_impassable", DrawBlockImpassable},
    Entry{"pin_locked", DrawPinLocked}, Entry{"pin_spin", DrawPinSpin},
    Entry{"hinge_turn", DrawHingeTurn}, Entry{"chevron", DrawChevron}, Entry{"bumper", DrawBumper},
    Entry{"gradient_v", DrawGradientV}, Entry{"panel", DrawPanel}, Entry{"button", DrawButton},
    Entry{"white", DrawWhite}, Entry{"cell_locked", DrawCell<0>},
    Entry{"cell_world_1", DrawCell<1>}, Entry{"cell_world_2", DrawCell<2>},
    Entry{"cell_world_3", DrawCell<3>}, Entry{"chapter_1", DrawChapter<1>},
    Entry{"chapter_2", DrawChapter<2>}, Entry{"chapter_3", DrawChapter<3>},
    Entry{"icon_hint", DrawIconHint}, Entry{"icon_skip", DrawIconSkip},
    Entry{"icon_star", DrawIconStar}, Entry{"icon_sound", DrawIconSound},
    Entry{"icon_sound_off", DrawIconSoundOff}, Entry{"icon_music", DrawIconMusic},
    Entry{"icon_music_off", DrawIconMusicOff}, Entry{"icon_home", DrawIconHome},
    Entry{"icon_replay", DrawIconReplay}, Entry{"icon_next", DrawIconNext},
    Entry{"icon_lock", DrawIconLock}, Entry{"icon_wheel", DrawIconWheel},
    Entry{"icon_shop", DrawIconShop}, Entry{"icon_back", DrawIconBack},
    // Home screen, play HUD and their dialogs (HomePictures).
    Entry{"home_backdrop", home_pictures::DrawHomeBackdrop},
    Entry{"home_bar_top", home_pictures::DrawHomeBarTop},
    Entry{"home_bar_bottom", home_pictures::DrawHomeBarBottom},
    Entry{"hud_bar", home_pictures::DrawHudBar}, Entry{"pill", home_pictures::DrawPill},
    Entry{"dialog_panel", home_pictures::DrawDialogPanel}, Entry{"inset", home_pictures::DrawInset},
    Entry{"round_button", home_pictures::DrawRoundButton}, Entry{"badge", home_pictures::DrawBadge},
    Entry{"home_logo", home_pictures::DrawHomeLogo}, Entry{"icon_gem", home_pictures::DrawIconGem},
    Entry{"icon_share", home_pictures::DrawIconShare},
    Entry{"icon_pause", home_pictures::DrawIconPause},
    Entry{"icon_quit", home_pictures::DrawIconQuit},
    Entry{"icon_offline", home_pictures::DrawIconOffline},
    Entry{"icon_close", home_pictures::DrawIconClose}, Entry{"slingshot", DrawSlingshot},
    Entry{"explosion", DrawExplosion}, Entry{"sparkle", DrawSparkle},
    // Leaderboard (LeaderboardPictures).
    Entry{"icon_leaderboard", leaderboard_pictures::DrawIconLeaderboard},
    // Results screen (ResultsPictures).
    Entry{"result_title_0", results_pictures::DrawTitle0},
    Entry{"result_title_1", results_pictures::DrawTitle1},
    Entry{"result_title_2", results_pictures::DrawTitle2},
    Entry{"result_star", results_pictures::DrawResultStar},
    Entry{"result_star_slot", results_pictures::DrawResultStarSlot},
    Entry{"result_rays", results_pictures::DrawRays},
    Entry{"result_firework", results_pictures::DrawFirework},
    // Reward popup and the desktop's rewarded clip (RewardPictures).
    Entry{"reward_gift", reward_pictures::DrawGift},
    Entry{"reward_feet", reward_pictures::DrawFeet},
    Entry{"clip_floor", reward_pictures::DrawClipFloor},
    // Play backgrounds and ball skins.
    Entry{"bg_0", DrawBg0}, Entry{"bg_1", DrawBg1}, Entry{"bg_2", DrawBg2},
    Entry{"ball_00", DrawSkin<0>}, Entry{"ball_01", DrawSkin<1>}, Entry{"ball_02", DrawSkin<2>},
    Entry{"ball_03", DrawSkin<3>}, Entry{"ball_04", DrawSkin<4>}, Entry{"ball_05", DrawSkin<5>},
    Entry{"ball_06", DrawSkin<6>}, Entry{"ball_07", DrawSkin<7>}, Entry{"ball_08", DrawSkin<8>},
    Entry{"ball_09", DrawSkin<9>}, Entry{"ball_10", DrawSkin<10>}, Entry{"ball_11", DrawSkin<11>},
    // Lose screen and too-hard dialogs (LosePictures).
    Entry{"lose_heart", lose_pictures::DrawLoseHeart},
    Entry{"icon_video", lose_pictures::DrawIconVideo},
    // Lucky wheel (WheelPictures).
    Entry{"wheel_disc", wheel_pictures::DrawDisc}, Entry{"wheel_rim", wheel_pictures::DrawRim},
    Entry{"wheel_pointer", wheel_pictures::DrawPointer},
    Entry{"wheel_bulb_on", wheel_pictures::DrawBulbOn},
    Entry{"wheel_bulb_off", wheel_pictures::DrawBulbOff},
    Entry{"wheel_button_free", wheel_pictures::DrawFreeButton},
    Entry{"wheel_button_video", wheel_pictures::DrawVideoButton},
    // Skin shop (ShopPictures).
    Entry{"shop_cell", shop_pictures::DrawCell}, Entry{"shop_feet", shop_pictures::DrawFeet},
    Entry{"shop_btn_equiped", shop_pictures::DrawButtonEquipped},
    Entry{"shop_btn_owned", shop_pictures::DrawButtonOwned},
    // Tutorials (TutorialPictures).
    Entry{"tut_hand", tutorial_pictures::DrawHand},
    Entry{"tut_arrow", tutorial_pictures::DrawArrow}};

Sprite Finish(const Entry& entry) {
    Sprite sprite = entry.draw();
    sprite.name = entry.name;
    sprite.image.BleedColourIntoTransparent();
    return sprite;
}

}  // namespace

const std::vector<std::string>& SpriteLibrary::Names() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> list;
        for (const Entry& entry : kEntries) list.emplace_back(entry.name);
        return list;
    }();
    return names;
}

std::optional<Sprite> SpriteLibrary::Draw(std::string_view name) {
    for (const Entry& entry : kEntries) {
        if (name == entry.name) return Finish(entry);
    }
    return std::nullopt;
}

std::vector<Sprite> SpriteLibrary::DrawAll() {
    std::vector<Sprite> sprites;
    sprites.reserve(kEntries.size());
    for (const Entry& entry : kEntries) sprites.push_back(Finish(entry));
    return sprites;
}

Atlas SpriteLibrary::BuildAtlas(const AtlasOptions& options) {
    return Atlas::Build(DrawAll(), options);
}

}  // namespace kelvadi
