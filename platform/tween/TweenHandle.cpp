#include "platform/tween/TweenHandle.h"

#include "platform/tween/TweenManager.h"

namespace engine {

TweenHandle TweenHandle::SetEase(Ease ease) {
    if (TweenRecord* r = Record(); r && r->kind != TweenKind::Sequence) r->ease = ease;
    return *this;
}

TweenHandle TweenHandle::SetRelative(bool relative) {
    // Read at the start, so it can only change before.
    if (TweenRecord* r = Record(); r && !r->captured) r->relative = relative;
    return *this;
}

}  // namespace engine
