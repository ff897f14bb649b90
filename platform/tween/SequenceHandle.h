#pragma once
// A handle to a sequence: a timeline of tweens and callbacks played as one.
// Tweens added to a sequence belong to it: they stop running on their own and
// play when the sequence's time reaches them, reading their start values then.
// A nested tween's delay and loops are part of its time on the timeline (an
// endless one plays one loop there); its own Pause, Play and time setting are
// ignored, as the sequence drives it. A sequence loops with Restart (members
// rewind to their start values, latest first) or Incremental (members read
// their start values again and add the same change); Yoyo plays as Restart.
// A sequence is built right after creation, before its first update: adding
// to a sequence that has started, or adding a tween that has already run or
// belongs to another sequence, is refused with an error in the log.
#include <functional>

#include "platform/tween/TweenSettings.h"

namespace engine {

class SequenceHandle final : public TweenSettings<SequenceHandle> {
  public:
    SequenceHandle() = default;

    // At the end of everything added so far.
    SequenceHandle Append(const TweenHandleBase& tween);
    // At the start time of the last item placed by Append, Join, Insert or
    // AppendInterval (0 for the first).
    SequenceHandle Join(const TweenHandleBase& tween);
    // At an absolute time of the timeline; may lengthen it.
    SequenceHandle Insert(float atTime, const TweenHandleBase& tween);
    // Lengthens the timeline by an empty stretch.
    SequenceHandle AppendInterval(float seconds);
    SequenceHandle PrependInterval(float seconds);
    // Runs the callback when the timeline passes that point (each loop).
    SequenceHandle AppendCallback(std::function<void()> callback);
    SequenceHandle InsertCallback(float atTime, std::function<void()> callback);

  private:
    friend class TweenManager;
    SequenceHandle(TweenManager& manager, TweenId id) : TweenSettings(manager, id) {}
};

}  // namespace engine
