// The leaderboard's pictures: the home button's podium.
#include "art/LeaderboardPictures.h"

#include "art/PictureKit.h"
#include "platform/art/Painter.h"

namespace kelvadi::leaderboard_pictures {

using namespace engine;
using namespace picture_kit;

namespace {
constexpr Color kGold = Color::Hex(0xFFD23F);
}  // namespace

Sprite DrawIconLeaderboard() {
    Sprite s = MakeSprite(128, 128);
    Painter p(s.image);
    // Second, first and third place, the winner's step in the middle.
    const Shape steps =
        Shape::Union({Shape::Box({34, 88}, {16, 20}, 3.0f), Shape::Box({64, 80}, {16, 28}, 3.0f),
                      Shape::Box({94, 94}, {16, 14}, 3.0f)});
    const Shape star = Shape::Star({64, 32}, 5, 22.0f, 10.0f);
    InkBackdrop(p, Shape::Union({steps, star}));
    p.Fill(steps, GlyphPaint());
    p.Fill(star, kGold);
    return s;
}

}  // namespace kelvadi::leaderboard_pictures
