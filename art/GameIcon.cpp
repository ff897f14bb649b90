#include "art/GameIcon.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "art/SpriteLibrary.h"
#include "platform/art/Painter.h"

namespace kelvadi {

namespace {

using engine::Color;
using engine::Paint;
using P = engine::PixelPoint;

// The icon is laid out on a 256 px design square and drawn at the asked size
// with the shapes scaled, so every size is sharp rather than resampled.
constexpr float kDesign = 256.0f;
constexpr float kMargin = 8.0f;
constexpr float kCorner = 52.0f;
// Where the slingshot's pouch rests and the ball flies, in design pixels.
constexpr P kPouch{128, 90};
constexpr P kBall{196, 50};
constexpr float kBallRadius = 32.0f;
constexpr int kBallSkin = 4;  // yellow with an orange star: reads on the blue at 16 px

}  // namespace

engine::Image GameIcon::Draw(int size) {
    if (size < 1)
        throw std::invalid_argument("the icon's size must be at least 1 px, got " +
                                    std::to_string(size));
    engine::Image image(size, size);
    engine::Painter p(image);
    const float k = static_cast<float>(size) / kDesign;
    const auto at = [k](P design) { return design * k; };

    // The sky of the first world, with the backgrounds' light from above.
    const P centre = at({kDesign / 2, kDesign / 2});
    const P half = at({kDesign / 2 - kMargin, kDesign / 2 - kMargin});
    p.FillRoundedBox(centre, half, kCorner * k,
                     Paint::Linear(at({0, kMargin}), at({0, kDesign - kMargin}),
                                   Color::Hex(0x22305A), Color::Hex(0x5A93CF)));
    p.Fill(engine::Shape::Box(centre, half, kCorner * k),
           Paint::Radial(at({128, 24}), 170.0f * k, Color::White(0.18f), Color::White(0.0f)));

    // The slingshot stands on the bottom edge with its pouch at kPouch.
    SpriteLibrary::PaintSlingshot(p, at({kPouch.x - 64, kPouch.y - 34}), k);

    // The trajectory preview's dots lead from the pouch to the ball.
    const P flight = kBall - kPouch;
    for (const float t : {0.14f, 0.3f, 0.46f})
        p.FillDisc(at(kPouch + flight * t), std::max(0.6f, 4.5f * k), Color::White(0.9f));
    SpriteLibrary::PaintSkinBall(p, at(kBall), kBallRadius * k, kBallSkin);
    return image;
}

}  // namespace kelvadi
