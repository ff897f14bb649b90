/*
 * Paints three pictures by stacking fills from back to front. The present and the footprint first
 * join their parts into one silhouette for InkBackdrop, so no ink runs between the parts, while
 * the floor fills its whole canvas and has no outline.
 */
#include "art/RewardPictures.h"

#include "art/PictureKit.h"

namespace kelvadi::reward_pictures {

using namespace engine;
using namespace picture_kit;

Sprite DrawGift() {
    Sprite s = MakeSprite(160, 160);
    Painter p(s.image);
    const Shape box = Shape::Box({80, 104}, {54, 44}, 8.0f);
    const Shape lid = Shape::Box({80, 58}, {62, 16}, 8.0f);
    // The loops and the knot reach below the lid's top edge at y 42, so bow and present share one
    // outline.
    const Shape bow = Shape::Union(
        {Shape::Disc({62, 32}, 16.0f), Shape::Disc({98, 32}, 16.0f), Shape::Disc({80, 40}, 9.0f)});
    const Shape whole = Shape::Union({box, lid, bow});
    InkBackdrop(p, whole);
    p.Fill(box, Vertical(60.0f, 148.0f, Color::Hex(0xFF6B8B), Color::Hex(0xC2185B)));
    p.Fill(lid, Vertical(42.0f, 74.0f, Color::Hex(0xFF8FA8), Color::Hex(0xE0406A)));
    // The ribbon down the middle and the bow's loops.
    const Shape ribbon = Shape::Box({80, 100}, {10, 58}).Intersected(Shape::Union({box, lid}));
    // The ribbon's box runs down to y 158; the intersection cuts it at the present's bottom, 148,
    // so it can't cover the ink.
    p.Fill(ribbon, Vertical(42.0f, 148.0f, Color::Hex(0xFFE082), Color::Hex(0xFFB300)));
    p.Fill(bow, Vertical(16.0f, 50.0f, Color::Hex(0xFFE082), Color::Hex(0xFFB300)));
    // These holes are only darker paint on the loops; nothing is cut out.
    p.Fill(Shape::Disc({62, 32}, 6.0f), Color::Black(0.2f));
    p.Fill(Shape::Disc({98, 32}, 6.0f), Color::Black(0.2f));
    Highlight(p, {46, 82}, 10.0f, 0.6f);
    return s;
}

Sprite DrawFeet() {
    Sprite s = MakeSprite(128, 128);
    Painter p(s.image);
    // A sole and five toes, tilted a little like a step.
    const Shape sole = Shape::Union({Shape::Disc({62, 86}, 24.0f), Shape::Disc({70, 60}, 20.0f),
                                     Shape::Box({66, 74}, {20, 14}, 10.0f)});
    std::vector<Shape> parts{sole};
    const P toes[] = {{52, 30}, {68, 24}, {82, 28}, {93, 37}, {100, 49}};
    const float sizes[] = {10.5f, 8.5f, 7.5f, 6.5f, 6.0f};
    // Centres and radii pair up by index, and the count is fixed here, so change both arrays and
    // the 5 together.
    for (int i = 0; i < 5; ++i) parts.push_back(Shape::Disc(toes[i], sizes[i]));
    const Shape foot = Shape::Union(parts);
    InkBackdrop(p, foot);
    p.Fill(foot, Color::White());
    return s;
}

Sprite DrawClipFloor() {
    Sprite s = MakeSprite(256, 64);
    Painter p(s.image);
    p.Fill(Shape::Box({128, 32}, {128, 32}),
           Vertical(0.0f, 64.0f, Color::Hex(0x4CAF50), Color::Hex(0x1B5E20)));
    // Stripes are 16 px wide on a 32 px step and lean 12 px to the right. The last one, at x 240,
    // reaches 258 at its top, just past the edge.
    for (int i = 0; i < 8; ++i) {
        const float x = 16.0f + 32.0f * static_cast<float>(i);
        p.Fill(Shape::Polygon({{x - 10, 64}, {x + 6, 64}, {x + 18, 8}, {x + 2, 8}}),
               Color::White(0.08f));
    }
    // Covers y 0 to 8, exactly where the stripes stop.
    p.Fill(Shape::Box({128, 4}, {128, 4}), Color::Hex(0xA5D6A7));
    return s;
}

}  // namespace kelvadi::reward_pictures
