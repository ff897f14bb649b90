#pragma once
// The results screen: the pictures drawn for them, listed in SpriteLibrary's name table.
//   result_title_0..2  the title ribbons, grander with the stars (0-1, 2, 3)
//   result_star        a gold star with a bevel; result_star_slot, its empty socket
//   result_rays        soft rays that turn behind the title (white, tinted by the screen)
//   result_firework    one burst of a firework
#include "platform/art/Sprite.h"

namespace kelvadi::results_pictures {

engine::Sprite DrawTitle0();
engine::Sprite DrawTitle1();
engine::Sprite DrawTitle2();
engine::Sprite DrawResultStar();
engine::Sprite DrawResultStarSlot();
engine::Sprite DrawRays();
engine::Sprite DrawFirework();

}  // namespace kelvadi::results_pictures
