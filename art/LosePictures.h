#pragma once
// The lose screen and the too-hard dialogs: the pictures drawn for them, listed in SpriteLibrary's
// name table.
#include "platform/art/Sprite.h"

namespace kelvadi::lose_pictures {

// The lose screen's title picture: a heart cracked in two (256 px).
engine::Sprite DrawLoseHeart();
// The video offers' face: a screen with a play mark (128 px).
engine::Sprite DrawIconVideo();

}  // namespace kelvadi::lose_pictures
