#pragma once
// Tween shortcuts for a sprite renderer's colour, beside the renderer they
// animate:
//     Fade(engine().tweens(), *sprite, 0, 0.5f).SetEase(Ease::Linear);
#include "platform/core/Math.h"
#include "platform/tween/TweenHandle.h"

namespace engine {

class SpriteRenderer;
class TweenManager;

// The colour's alpha only.
TweenHandle Fade(TweenManager& tweens, SpriteRenderer& renderer, float toAlpha, float duration);
// All four channels (RGBA).
TweenHandle Recolor(TweenManager& tweens, SpriteRenderer& renderer, Color to, float duration);

}  // namespace engine
