/*
 * Start hands the tween manager an endless shrink-and-grow sequence, or with isRotate Update turns
 * the transform by frame time.
 */
#include "content/AnimationGift.h"

#include "platform/core/Transform.h"
#include "platform/engine/Engine.h"
#include "platform/tween/TweenManager.h"

namespace kelvadi {

using namespace engine;

void AnimationGift::Start() {
    // Read once here: setting isRotate later adds the turn without stopping the scaling.
    if (isRotate) return;
    TweenManager& tweens = engine().tweens();
    tweens.CreateSequence()
        .Append(tweens.Scale(transform(), 0.9f, timerScale))
        .Append(tweens.Scale(transform(), 1.0f, timerScale))
        .SetLoops(-1);
}

void AnimationGift::Update() {
    if (isRotate) transform().Rotate(-60.0f * engine().time().deltaTime);
}

}  // namespace kelvadi
