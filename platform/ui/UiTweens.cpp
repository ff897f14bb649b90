/*
 * Describes two UI properties to the tween manager as float arrays with a reader and a writer, and
 * starts animations on them.
 */
#include "platform/ui/UiTweens.h"

#include "platform/tween/TweenManager.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace engine {
namespace {

// The casts are unchecked; Fade keeps them valid by accepting only a CanvasGroup.
const TweenProperty kGroupAlpha{
    1, [](const Object& o, float* out) { out[0] = static_cast<const CanvasGroup&>(o).alpha; },
    [](Object& o, const float* v) { static_cast<CanvasGroup&>(o).alpha = v[0]; }};

// Two floats, x then y, the order AnchorPos fills in. Writing goes through the setter, which
// reports the element for a new layout.
const TweenProperty kAnchoredPosition{
    2,
    [](const Object& o, float* out) {
        const Vec2 p = static_cast<const RectTransform&>(o).anchoredPosition();
        out[0] = p.x;
        out[1] = p.y;
    },
    [](Object& o, const float* v) {
        static_cast<RectTransform&>(o).SetAnchoredPosition(Vec2{v[0], v[1]});
    }};

}  // namespace

TweenHandle Fade(TweenManager& tweens, CanvasGroup& group, float toAlpha, float duration) {
    const float to[] = {toAlpha};
    return tweens.Animate(group, kGroupAlpha, to, duration);
}

TweenHandle AnchorPos(TweenManager& tweens, RectTransform& rect, Vec2 to, float duration) {
    const float values[] = {to.x, to.y};
    return tweens.Animate(rect, kAnchoredPosition, values, duration);
}

}  // namespace engine
