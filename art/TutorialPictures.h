#pragma once
// The tutorials: the pictures drawn for them, listed in SpriteLibrary's name table.
//   tut_hand     a hand with its finger pointing up, the drag lesson's finger
//   tut_arrow    a fat yellow arrow pointing down, over what a tip is about
#include "platform/art/Sprite.h"

namespace kelvadi::tutorial_pictures {

engine::Sprite DrawHand();
engine::Sprite DrawArrow();

}  // namespace kelvadi::tutorial_pictures
