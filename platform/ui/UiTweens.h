#pragma once
// Tween shortcuts for the UI's own properties, beside the components they
// animate: a canvas group's alpha and a rect's anchored position.
#include "platform/core/Math.h"
#include "platform/tween/TweenHandle.h"

namespace engine {

class CanvasGroup;
class RectTransform;
class TweenManager;

TweenHandle Fade(TweenManager& tweens, CanvasGroup& group, float toAlpha, float duration);
TweenHandle AnchorPos(TweenManager& tweens, RectTransform& rect, Vec2 to, float duration);

}  // namespace engine
