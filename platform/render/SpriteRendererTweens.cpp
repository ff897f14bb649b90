/*
 * Describes a sprite renderer's alpha and colour to the tween manager as float arrays with a
 * getter and a setter, and starts animations on them.
 */
#include "platform/render/SpriteRendererTweens.h"

#include "platform/render/SpriteRenderer.h"
#include "platform/tween/TweenManager.h"

namespace engine {
namespace {

// The casts are unchecked, so these properties must only be used with a SpriteRenderer; Fade and
// Recolor ensure that by their parameter type.
const TweenProperty kAlpha{
    1, [](const Object& o, float* out) { out[0] = static_cast<const SpriteRenderer&>(o).color.a; },
    [](Object& o, const float* v) { static_cast<SpriteRenderer&>(o).color.a = v[0]; }};

// The order r, g, b, a must agree between getter, setter and Recolor's target array.
const TweenProperty kColor{
    4,
    [](const Object& o, float* out) {
        const Color c = static_cast<const SpriteRenderer&>(o).color;
        out[0] = c.r;
        out[1] = c.g;
        out[2] = c.b;
        out[3] = c.a;
    },
    [](Object& o, const float* v) {
        static_cast<SpriteRenderer&>(o).color = Color{v[0], v[1], v[2], v[3]};
    }};

}  // namespace

TweenHandle Fade(TweenManager& tweens, SpriteRenderer& renderer, float toAlpha, float duration) {
    const float to[] = {toAlpha};
    return tweens.Animate(renderer, kAlpha, to, duration);
}

TweenHandle Recolor(TweenManager& tweens, SpriteRenderer& renderer, Color to, float duration) {
    const float values[] = {to.r, to.g, to.b, to.a};
    return tweens.Animate(renderer, kColor, values, duration);
}

}  // namespace engine
