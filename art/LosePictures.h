#pragma once
// The lose screen and the too-hard dialogs: the pictures drawn for them, listed in SpriteLibrary's
// name table.
#include "platform/art/Sprite.h"

namespace kelvadi::lose_pictures {}  // namespace kelvadi::lose_pictures
