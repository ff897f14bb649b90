/*
 * Paints the results pictures in code, each into its own sprite and from back to front. The three
 * titles are one ribbon routine fed with different sizes and looks. The gold star and its socket
 * take their outline from one shared shape on canvases of one size, so they line up when laid over
 * each other. The rays and the firework are loops that step an angle round the centre. Softness
 * stays set on a painter until it is changed, so blurred fills are bracketed by calls that set it.
 */
#include "art/ResultsPictures.h"

#include <array>
#include <cmath>
#include <vector>

#include "art/PictureKit.h"

namespace kelvadi::results_pictures {

using namespace engine;
using namespace picture_kit;

namespace {

// A ribbon: a band across the middle with a notched tail folded behind each
// end. Drawn at a fraction of its size on screen; its words are a label
// laid over the band, so every title shares the band's place.
struct RibbonLook {
    // The looks are filled by position, so the order of these fields matters: four colours, then
    // the two flags, which stay false when left out. These two are colours; DrawRibbon has heights
    // of the same names.
    Color bandTop, bandBottom;
    Color tail, fold;
    bool goldTrim = false;
    bool studs = false;  // little stars on the tails
};

Sprite DrawRibbon(int width, int height, const RibbonLook& look) {
    Sprite s = MakeSprite(width, height);
    Painter p(s.image);
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    // Places are fractions of the canvas, so any size keeps the proportions. At 432 x 189 the band
    // covers y 37.8 to 143.6 and x 56 to 376, and the tails run on behind it to x 86.
    const float bandTop = 0.2f * h, bandBottom = 0.76f * h;
    const float bandLeft = 0.13f * w, bandRight = 0.87f * w;
    const float tailTop = 0.36f * h, tailBottom = 0.93f * h;
    const float tailInner = 0.2f * w;

    // The fifth point pulls the outer edge inwards, 0.06 of the width deep, which cuts the notch.
    const auto tail = [&](bool left) {
        const float outer = left ? 0.015f * w : 0.985f * w;
        const float inner = left ? tailInner : w - tailInner;
        const float notch = left ? 0.075f * w : 0.925f * w;
        return Shape::Polygon({{outer, tailTop},
                               {inner, tailTop},
                               {inner, tailBottom},
                               {outer, tailBottom},
                               {notch, (tailTop + tailBottom) * 0.5f}});
    };
    // Slopes from the band's lower corner down to the tail's inner lower corner, so the tail seems
    // to turn behind the band.
    const auto fold = [&](bool left) {
        const float edge = left ? bandLeft : bandRight;
        const float inner = left ? tailInner : w - tailInner;
        return Shape::Triangle({edge, bandBottom}, {inner, bandBottom}, {inner, tailBottom});
    };
    const Shape band =
        Shape::Box({w * 0.5f, (bandTop + bandBottom) * 0.5f},
                   {(bandRight - bandLeft) * 0.5f, (bandBottom - bandTop) * 0.5f}, h * 0.06f);
    const Shape whole = Shape::Union({tail(true), tail(false), fold(true), fold(false), band});

    p.SetSoftness(8.0f);
    // Ink and offset need 10 px below the tails, which end at 0.93 of the height. At height 152
    // that leaves 10.6 px; below about 143 the shadow would be cut off.
    p.Fill(whole.Grown(4.0f).Translated({0.0f, 6.0f}), Color::Black(0.35f));
    p.SetSoftness(1.0f);
    p.Fill(whole.Grown(4.0f), kInk);
    for (bool left : {true, false}) {
        p.Fill(tail(left), Vertical(tailTop, tailBottom, look.tail, look.fold));
        // The fold covers the same pixels as the tail's inner end, so it has to be filled after
        // it.
        p.Fill(fold(left), look.fold);
    }
    p.Fill(band, Vertical(bandTop, bandBottom, look.bandTop, look.bandBottom));
    // The gloss along the top of the band.
    p.Fill(Shape::Box({w * 0.5f, bandTop + h * 0.075f},
                      {(bandRight - bandLeft) * 0.5f - h * 0.05f, h * 0.045f}, h * 0.04f),
           Color::White(0.28f));
    if (look.goldTrim) {
        const Shape inset = band.Grown(-h * 0.045f);
        // At height 155 the trim is 3.4 px wide; the 2 px floor only takes over below a height of
        // about 91.
        p.Stroke(inset, std::max(2.0f, h * 0.022f),
                 Vertical(bandTop, bandBottom, Color::Hex(0xFFF1A8), Color::Hex(0xE0A100)));
    }
    if (look.studs) {
        for (bool left : {true, false}) {
            // The centre lies between the notch's tip at 0.075 and the band's end at 0.13 of the
            // width.
            const float x = left ? 0.1f * w : 0.9f * w;
            const P c{x, (tailTop + tailBottom) * 0.5f - h * 0.02f};
            const float r = h * 0.1f;
            const Shape star = Shape::Star(c, 5, r, r * 0.45f);
            p.Fill(star.Grown(2.0f), kInk);
            p.Fill(star, Vertical(c.y - r, c.y + r, Color::Hex(0xFFF1A8), Color::Hex(0xFFB300)));
        }
    }
    return s;
}

// The gold star of the results, and the geometry it shares with its socket.
constexpr int kStarPixels = 160;
// The tips reach 66 + 6 = 72 px from the centre, so the top one touches y 12, where the gradients
// start. Both callers repeat the centre and pass 72 and 36 (30 + 6) to StarFacets; change them
// together.
Shape ResultStarShape() {
    const P c{80.0f, 84.0f};
    return Shape::Star(c, 5, 66.0f, 30.0f).Grown(6.0f);
}

}  // namespace

Sprite DrawTitle0() {
    return DrawRibbon(
        432, 189,
        {Color::Hex(0x5CB8FF), Color::Hex(0x2E7BD6), Color::Hex(0x2465B8), Color::Hex(0x173F78)});
}

// The last value turns on the gold trim; the studs stay off.
Sprite DrawTitle1() {
    return DrawRibbon(492, 155,
                      {Color::Hex(0x6BE37F), Color::Hex(0x2FA84A), Color::Hex(0x2E9BFF),
                       Color::Hex(0x1A5AA8), true});
}

Sprite DrawTitle2() {
    return DrawRibbon(408, 152,
                      {Color::Hex(0xFFE37A), Color::Hex(0xF29F05), Color::Hex(0xFF5A5F),
                       Color::Hex(0xA8283A), true, true});
}

Sprite DrawResultStar() {
    Sprite s = MakeSprite(kStarPixels, kStarPixels);
    Painter p(s.image);
    const Shape star = ResultStarShape();
    p.SetSoftness(8.0f);
    p.Fill(star.Grown(6.0f).Translated({0.0f, 5.0f}), Color::Black(0.35f));
    p.SetSoftness(1.0f);
    p.Fill(star.Grown(6.0f), Color::Hex(0x8A4B00));
    p.Fill(star, Vertical(12.0f, 150.0f, Color::Hex(0xFFF08A), Color::Hex(0xFFA000)));
    // Strength 1.3 lifts the brightest facet to about 0.46 white; the socket's 0.5 keeps it near
    // 0.18.
    StarFacets(p, star, {80.0f, 84.0f}, 5, 72.0f, 36.0f, 1.3f);
    p.Stroke(star.Grown(-5.0f), 3.0f, Color::White(0.35f));
    Highlight(p, {62, 58}, 16.0f, 0.8f);
    return s;
}

// Drops the shadow and runs its gradient from dark to lighter, the reverse of the gold star, so it
// looks sunken.
Sprite DrawResultStarSlot() {
    Sprite s = MakeSprite(kStarPixels, kStarPixels);
    Painter p(s.image);
    const Shape star = ResultStarShape();
    p.Fill(star.Grown(6.0f), Color::Hex(0x0B0F1A, 0.85f));
    p.Fill(star, Vertical(12.0f, 150.0f, Color::Hex(0x1E2638), Color::Hex(0x2C3650)));
    StarFacets(p, star, {80.0f, 84.0f}, 5, 72.0f, 36.0f, 0.5f);
    return s;
}

Sprite DrawRays() {
    constexpr int kSize = 256;
    Sprite s = MakeSprite(kSize, kSize);
    Painter p(s.image);
    const P c{128.0f, 128.0f};
    constexpr int kRays = 14;
    // Half a ray's angle: with 14 rays, each fills 45% of its 25.7 degree step, about 11.6
    // degrees.
    const float half = kPi / static_cast<float>(kRays) * 0.45f;
    p.SetSoftness(3.0f);
    for (int i = 0; i < kRays; ++i) {
        const float angle = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(kRays);
        // The far corners lie well outside the disc, so the disc and not the triangle's straight
        // edge ends the ray. The gradient has almost faded out by then.
        const P a = c + P::FromAngle(angle - half) * 180.0f;
        const P b = c + P::FromAngle(angle + half) * 180.0f;
        p.Fill(Shape::Triangle(c, a, b).Intersected(Shape::Disc(c, 127.0f)),
               Paint::Radial(c, 128.0f,
                             {{0.0f, Color::White(0.9f)},
                              {0.45f, Color::White(0.45f)},
                              {1.0f, Color::White(0.0f)}}));
    }
    // A wide glow hides the point where the rays meet.
    p.SetSoftness(40.0f);
    p.FillDisc(c, 40.0f, Color::White(0.7f));
    return s;
}

Sprite DrawFirework() {
    constexpr int kSize = 192;
    Sprite s = MakeSprite(kSize, kSize);
    Painter p(s.image);
    const P c{96.0f, 96.0f};
    constexpr std::array<uint32_t, 4> kColours{0xFFD23F, 0xFF5A5F, 0x2E9BFF, 0x3CCB5A};
    constexpr int kSparks = 16;
    for (int i = 0; i < kSparks; ++i) {
        const float angle = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(kSparks);
        // Long and short sparks alternate. As the four colours cycle in step, gold and blue are
        // always long, red and green short. The longest head ends at 86 + 6 = 92 px, inside the 96
        // px half canvas.
        const float reach = i % 2 == 0 ? 86.0f : 66.0f;
        const Color colour = Color::Hex(kColours[static_cast<size_t>(i) % kColours.size()]);
        const P from = c + P::FromAngle(angle) * 22.0f;
        const P to = c + P::FromAngle(angle) * (reach - 8.0f);
        // The trail starts clear near the centre and thickens towards the head.
        p.DrawLine(from, to, 5.0f,
                   Paint::Linear(from, to, colour.WithAlpha(0.0f), colour.WithAlpha(0.9f)));
        p.FillDisc(c + P::FromAngle(angle) * reach, 6.0f, colour);
        p.FillDisc(c + P::FromAngle(angle) * reach, 2.5f, Color::White());
    }
    p.SetSoftness(18.0f);
    p.FillDisc(c, 16.0f, Color::White(0.8f));
    return s;
}

}  // namespace kelvadi::results_pictures
