#pragma once
// The chainable settings shared by TweenHandle and SequenceHandle; each call
// returns the handle itself, so that settings read as one statement:
//     tw.Move(t, target, 0.5f).SetDelay(0.2f).OnComplete(done);
// Timing settings (delay, loops) are read when a tween is added to a sequence
// and are ignored on a nested tween afterwards: configure before adding.
#include <functional>

#include "platform/tween/TweenHandleBase.h"

namespace engine {

template <typename Self>
class TweenSettings : public TweenHandleBase {
  public:
    // Waits this many seconds before the tween starts and reads its start values.
    Self SetDelay(float seconds) {
        DoSetDelay(seconds);
        return self();
    }
    // 1 plays once, n plays n times, -1 repeats forever.
    Self SetLoops(int loops, LoopType type = LoopType::Restart) {
        DoSetLoops(loops, type);
        return self();
    }
    // Advances with unscaled time: slow motion and a zero time scale do not affect it.
    Self SetUpdateUnscaled(bool unscaled = true) {
        DoSetUpdateUnscaled(unscaled);
        return self();
    }
    // Binds the tween to an object: the tween ends silently (no completion
    // callback) once that object is destroyed, and Kill(object) finds it.
    Self SetTarget(Object& target) {
        DoSetTarget(target);
        return self();
    }
    // After every update that changed the values.
    Self OnUpdate(std::function<void()> callback) {
        DoOnUpdate(std::move(callback));
        return self();
    }
    // At the end of every loop, the last one included.
    Self OnStepComplete(std::function<void()> callback) {
        DoOnStepComplete(std::move(callback));
        return self();
    }
    // Once, when the last loop ends (or on Kill(true)). Not when killed
    // otherwise, and not when its target is destroyed.
    Self OnComplete(std::function<void()> callback) {
        DoOnComplete(std::move(callback));
        return self();
    }
    // A tween plays from creation; Pause holds it where it is until Play.
    // Both are ignored on a tween nested in a sequence (pause the sequence).
    Self Pause() {
        DoPause();
        return self();
    }
    Self Play() {
        DoPlay();
        return self();
    }

  protected:
    TweenSettings() = default;
    TweenSettings(TweenManager& manager, TweenId id) : TweenHandleBase(manager, id) {}

  private:
    Self self() const { return static_cast<const Self&>(*this); }
};

}  // namespace engine
