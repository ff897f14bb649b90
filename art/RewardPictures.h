#pragma once
// The reward popup and the desktop's rewarded clip: the pictures drawn for
// them, listed in SpriteLibrary's name table.
//   reward_gift  a wrapped present, the popup's message picture
//   reward_feet  a footprint, the icon by a skin's length (white, tinted)
//   clip_floor   the striped floor the clip's ball hops along
#include "platform/art/Sprite.h"

namespace kelvadi::reward_pictures {

engine::Sprite DrawGift();
engine::Sprite DrawFeet();
engine::Sprite DrawClipFloor();

}  // namespace kelvadi::reward_pictures
