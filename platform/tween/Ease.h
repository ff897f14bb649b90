#pragma once
// The easing curves of the tween library: the classic Penner set. Each maps
// a time fraction in [0, 1] to a progress fraction, with Evaluate(e, 0) == 0
// and Evaluate(e, 1) == 1 exactly; Back and Elastic overshoot in between.
namespace engine {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// The progress of `ease` at time fraction t; t is clamped to [0, 1].
float EvaluateEase(Ease ease, float t);

}  // namespace engine
