#pragma once
// A handle to one tween made by TweenManager (Move, Fade, To, ...).
#include "platform/tween/Ease.h"
#include "platform/tween/TweenSettings.h"

namespace engine {

class TweenHandle final : public TweenSettings<TweenHandle> {
  public:
    TweenHandle() = default;

    // The curve of the tween's progress (OutQuad unless set; Linear for punches).
    TweenHandle SetEase(Ease ease);
    // The end value is an offset from the start value read when the tween
    // starts (path waypoints become offsets from the start position).
    TweenHandle SetRelative(bool relative = true);

  private:
    friend class TweenManager;
    TweenHandle(TweenManager& manager, TweenId id) : TweenSettings(manager, id) {}
};

}  // namespace engine
