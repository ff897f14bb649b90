#pragma once
// The home screen, the play HUD and their dialogs: the pictures drawn for them, listed in
// SpriteLibrary's name table.
#include "platform/art/Sprite.h"

namespace kelvadi::home_pictures {}  // namespace kelvadi::home_pictures
