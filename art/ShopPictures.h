#pragma once
// The skin shop: the pictures drawn for it, listed in SpriteLibrary's name table.
//   shop_cell           a skin's card: a light raised tile (9-sliced)
//   shop_feet           a footprint, white, tinted with the skin's colour
//   shop_btn_equiped    the equipped skin's button: green (9-sliced)
//   shop_btn_owned      every other skin's button: blue (9-sliced)
#include "platform/art/Sprite.h"

namespace kelvadi::shop_pictures {

engine::Sprite DrawCell();
engine::Sprite DrawFeet();
engine::Sprite DrawButtonEquipped();
engine::Sprite DrawButtonOwned();

}  // namespace kelvadi::shop_pictures
