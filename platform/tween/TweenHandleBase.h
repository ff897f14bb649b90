#pragma once
// What every tween handle can do, tween or sequence. A handle is a checked
// weak id: once its tween has completed or been killed (or its manager is
// gone), every query answers "inactive" and every call does nothing.
#include <functional>

#include "platform/core/Object.h"
#include "platform/tween/TweenRecord.h"

namespace engine {

class TweenManager;

class TweenHandleBase {
  public:
    // Not completed and not killed. A tween nested in a sequence stays active
    // for as long as the sequence does.
    bool IsActive() const;
    // Active and not paused; a nested tween plays when its sequence does.
    bool IsPlaying() const;
    // Seconds played after the delay: over all loops so far, or in the
    // current loop only.
    float Elapsed(bool includeLoops = true) const;
    // One loop, or all loops (infinity when endless); 0 when inactive.
    float Duration(bool includeLoops = true) const;
    int CompletedLoops() const;
    // Ends the tween. With complete = true it first jumps to its end values
    // (the end of the current loop when endless) and runs its completion
    // callback; without, it stops where it is and runs no callback.
    void Kill(bool complete = false);

    explicit operator bool() const { return IsActive(); }
    bool operator==(const TweenHandleBase& o) const {
        return m_id == o.m_id && m_manager == o.m_manager;
    }

  protected:
    TweenHandleBase() = default;
    TweenHandleBase(TweenManager& manager, TweenId id);

    TweenManager* Manager() const;
    TweenRecord* Record() const;

    // The settings shared by tweens and sequences; the derived handles wrap
    // them in calls that return themselves for chaining.
    void DoSetDelay(float seconds);
    void DoSetLoops(int loops, LoopType type);
    void DoSetUpdateUnscaled(bool unscaled);
    void DoSetTarget(Object& target);
    void DoOnUpdate(std::function<void()> callback);
    void DoOnStepComplete(std::function<void()> callback);
    void DoOnComplete(std::function<void()> callback);
    void DoPause();
    void DoPlay();

  private:
    friend class TweenManager;
    friend class SequenceHandle;

    Ref<TweenManager> m_manager;
    TweenId m_id;
};

}  // namespace engine
