#pragma once
// The game's pictures, drawn in code. Each name is one Sprite with its own
// image; Atlas::Build packs them for the renderer.
//
// Colour: level pieces and effects the game tints at run time ("disc",
// "ring", "ball", "dot", the boxes and blocks, "bumper", "star", "arrow", "pin",
// "trap", "sparkle", "panel", "button", "gradient_v", "white") are drawn
// white or grey-scale, brightest at pure white so a tint shows its exact
// colour. Icons ("icon_*"), "slingshot", "explosion", the backgrounds and the
// marks on pins, hinges and exits ("pin_locked", "pin_spin", "hinge_turn";
// "chevron" is white, to take an accent) are drawn in colour.
//
// World size (see Sprite.h): 128 pixels per unit for everything except
//  - "white": 8x8 px at 8 px per unit, a 1x1 unit square for flat fills;
//  - "bg_0": 64x114 px at 6.4 px per unit (10 x 17.8 units, a portrait
//    view), and "bg_1", "bg_2": 144x256 px at 16 px per unit (9 x 16 units),
//    all meant to be stretched over the whole view.
// The UI sizes its images by their rect, so for icons, "panel" and "button"
// the figure only sets the scale of the 9-slice borders.
//
// Pivots are the centre, except "slingshot", whose pivot is the point between
// its prong tips where the pouch rests.
//
// "gradient_v" is white fading from opaque at the top to transparent at the
// bottom. "panel" and "button" carry 9-slice borders, as do the plain boxes.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/art/Atlas.h"
#include "platform/art/Painter.h"
#include "platform/art/Sprite.h"

namespace kelvadi {

class SpriteLibrary {
  public:
    // Every name the library can draw, in a fixed order.
    static const std::vector<std::string>& Names();
    // Draws one picture; std::nullopt for a name the library does not know.
    static std::optional<engine::Sprite> Draw(std::string_view name);
    // Draws every picture, in the order of Names().
    static std::vector<engine::Sprite> DrawAll();
    // Draws every picture and packs them; what the renderer loads at start-up.
    static engine::Atlas BuildAtlas(const engine::AtlasOptions& options = {});

    // Two of the pictures painted at any size into any image, with the
    // shapes of their sprites (what the game's icon is drawn from).
    // The slingshot's 128 x 192 px design at `scale` pixels per design
    // pixel, its top-left corner at `origin`; its pouch rests midway
    // between the prong tips, design point (64, 34).
    static void PaintSlingshot(engine::Painter& painter, engine::PixelPoint origin, float scale);
    // The design's size and its fork tips, the centres of the prongs' round
    // ends, where a level ties the bands (tools/levelgen/builders.py puts
    // them there for the picture's 1 x 1.5 unit size).
    static constexpr engine::PixelPoint kSlingshotDesign{128, 192};
    static constexpr engine::PixelPoint kSlingshotLeftTip{28, 34};
    static constexpr engine::PixelPoint kSlingshotRightTip{100, 34};
    // The ball of skin `skin` (0 .. kSkinCount - 1), `radius` px round.
    static void PaintSkinBall(engine::Painter& painter, engine::PixelPoint centre, float radius,
                              int skin);
    static constexpr int kSkinCount = 12;
};

}  // namespace kelvadi
