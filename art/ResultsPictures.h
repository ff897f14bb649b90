#pragma once
// The results screen: the pictures drawn for them, listed in SpriteLibrary's name table.
#include "platform/art/Sprite.h"

namespace kelvadi::results_pictures {}  // namespace kelvadi::results_pictures
