#pragma once
// The leaderboard's pictures, listed in SpriteLibrary's name table:
// "icon_leaderboard" (a podium under a star, the home screen's button), in
// colour.
#include "platform/art/Sprite.h"

namespace kelvadi::leaderboard_pictures {

engine::Sprite DrawIconLeaderboard();

}  // namespace kelvadi::leaderboard_pictures
