#pragma once
// One named picture before packing, and the records that travel with it into
// the atlas.
//
// World size: a sprite drawn unscaled is image width / pixelsPerUnit by
// image height / pixelsPerUnit world units. The level pieces use 128 pixels
// per unit, so the 128 px "ball" is 1 unit across.
#include <string>

#include "platform/art/Image.h"

namespace engine {

// The point of the picture that sits on its object's position, as a fraction
// of the picture's size measured from its bottom-left corner (world y grows
// upwards): (0, 0) bottom-left, (0.5, 0.5) centre, (1, 1) top-right.
struct SpritePivot {
    float x = 0.5f;
    float y = 0.5f;
    friend constexpr bool operator==(SpritePivot, SpritePivot) = default;
};

// 9-slice borders in pixels of the picture: the corners keep their size, the
// edges stretch along one axis and the middle along both. All zero: the
// sprite stretches as a whole.
struct SliceBorders {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;

    bool IsEmpty() const { return left == 0 && right == 0 && top == 0 && bottom == 0; }
    friend constexpr bool operator==(const SliceBorders&, const SliceBorders&) = default;
};

struct Sprite {
    std::string name;
    Image image;
    float pixelsPerUnit = 128.0f;
    SpritePivot pivot;
    SliceBorders borders;
};

}  // namespace engine
