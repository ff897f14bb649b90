#pragma once
// The lucky wheel: the pictures drawn for it, listed in SpriteLibrary's name table.
//   wheel_disc      the disc of six coloured sectors; sector k (0..5) spans
//                   60k .. 60k + 60 degrees counter-clockwise from the top
//   wheel_rim       the gold ring around the disc that carries the bulbs
//   wheel_pointer   the red marker above the disc, pointing down at it
//   wheel_bulb_on   a lit bulb; wheel_bulb_off, the same bulb unlit
//   wheel_button_free, wheel_button_video  the two spin buttons, green and
//                   orange: drawn in their colours, so the wheel dims them
//                   by alpha alone
#include <cstdint>

#include "platform/art/Sprite.h"

namespace kelvadi::wheel_pictures {

// The sector colours, from the top counter-clockwise.
inline constexpr uint32_t kSectorColours[6] = {0xFF5A5F, 0xFFC93C, 0x4CD964,
                                               0x5AC8FA, 0xA66CFF, 0xFF9F1C};

engine::Sprite DrawDisc();
engine::Sprite DrawRim();
engine::Sprite DrawPointer();
engine::Sprite DrawBulbOn();
engine::Sprite DrawBulbOff();
engine::Sprite DrawFreeButton();
engine::Sprite DrawVideoButton();

}  // namespace kelvadi::wheel_pictures
