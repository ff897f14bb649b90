#pragma once
// The tweens of an engine: property animations over time, with eases, loops,
// sequences and callbacks. Engine::tweens() owns one and updates it once per
// frame, after the timed routines and before LateUpdate.
//
//   TweenManager& tw = engine().tweens();
//   tw.Move(transform(), {1, 2, 0}, 0.5f).SetEase(Ease::OutBounce).OnComplete(done);
//   SequenceHandle s = tw.CreateSequence();
//   s.Append(tw.Scale(transform(), 1.2f, 0.1f)).Append(tw.Scale(transform(), 1.0f, 0.1f));
//
// Rules every tween follows:
// - It plays from creation (after its delay); the default ease is OutQuad.
// - It reads its start values when it starts (after the delay), not when made.
// - Its last update writes the end values exactly, then it completes: its
//   handle becomes inactive and OnComplete runs.
// - Tweens update in creation order, so of two on one property the later one
//   wins. A tween made before the frame's tween update (in Update, say)
//   advances in that frame; one made during the tween update (in a tween
//   callback) first advances on the next update.
// - It keeps running while its object is inactive; Kill it in OnDisable if
//   that matters.
// - A tween whose object is destroyed ends silently, without OnComplete.
// - Times within 10 microseconds of a boundary (the end of a delay, a loop, a
//   tween) count as reached, so that a 0.5 s tween ends after 25 frames of
//   0.02 s despite float rounding of the frame time.
//
// Updating allocates nothing: records live in a reusable pool; only creating
// a tween may allocate (its callbacks, waypoints, a sequence's timeline).
#include <deque>
#include <functional>
#include <span>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/tween/Ease.h"
#include "platform/tween/SequenceHandle.h"
#include "platform/tween/TweenHandle.h"
#include "platform/tween/TweenProperty.h"
#include "platform/tween/TweenRecord.h"
#include "platform/tween/TweenTypes.h"

namespace engine {

class Transform;

class TweenManager final : public Object {
  public:
    TweenManager();
    ~TweenManager() override;
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // Advances every playing tween by the scaled or (SetUpdateUnscaled) the
    // unscaled frame time.
    void Update(float deltaTime, float unscaledDeltaTime);

    // Transform ------------------------------------------------------------
    // World position.
    TweenHandle Move(Transform& transform, Vec3 to, float duration);
    TweenHandle MoveX(Transform& transform, float to, float duration);
    TweenHandle MoveY(Transform& transform, float to, float duration);
    TweenHandle LocalMove(Transform& transform, Vec3 to, float duration);
    TweenHandle LocalMoveX(Transform& transform, float to, float duration);
    TweenHandle LocalMoveY(Transform& transform, float to, float duration);
    // Local scale; the float form sets x, y and z alike.
    TweenHandle Scale(Transform& transform, Vec3 to, float duration);
    TweenHandle Scale(Transform& transform, float to, float duration);
    // World (Rotate) or local (LocalRotate) rotation in degrees. Fast turns
    // the shortest way and ends exactly on `toDegrees` (the start is read as
    // the equivalent angle on the near side); FastBeyond360 turns by the whole
    // difference. Incremental loops add the change again each loop, keeping
    // the angle within one turn of 0 at each loop start.
    TweenHandle Rotate(Transform& transform, float toDegrees, float duration,
                       RotateMode mode = RotateMode::Fast);
    TweenHandle LocalRotate(Transform& transform, float toDegrees, float duration,
                            RotateMode mode = RotateMode::Fast);
    // Moves the world position from where it is at the start through the
    // waypoints (world points) along straight segments, at constant speed
    // over the whole length, so each segment takes time in proportion to its
    // length. `closed` adds a last segment back to the start position.
    TweenHandle Path(Transform& transform, std::span<const Vec3> waypoints, float duration,
                     PathType type = PathType::Linear, bool closed = false);

    // Punches: oscillations that start and end at the value read at the start
    // and first swing out to value + punch. The motion is vibrato + 1 half
    // waves sin(pi * s) of equal length; the k-th has amplitude
    // (vibrato + 1 - k) / (vibrato + 1) and every other one swings the
    // opposite way, scaled by elasticity (0: never past the start, 1: as far
    // as the decay allows). vibrato 0 is a single out-and-back. Ease Linear.
    TweenHandle PunchPosition(Transform& transform, Vec3 punch, float duration, int vibrato = 10,
                              float elasticity = 1);
    TweenHandle PunchScale(Transform& transform, Vec3 punch, float duration, int vibrato = 10,
                           float elasticity = 1);
    TweenHandle PunchRotation(Transform& transform, float punchDegrees, float duration,
                              int vibrato = 10, float elasticity = 1);

    // Renderers and UI -----------------------------------------------------
    // Any other property of an object, to the first `property.channels`
    // values of `to`. The subject is tracked like a transform: the tween
    // ends when it is destroyed, and Kill(subject) finds it. The shortcuts
    // for components sit beside them (render/SpriteRendererTweens.h,
    // ui/UiTweens.h).
    TweenHandle Animate(Object& subject, const TweenProperty& property, std::span<const float> to,
                        float duration);

    // Values through a getter and a setter. Such a tween has no target until
    // SetTarget binds one.
    TweenHandle To(std::function<float()> getter, std::function<void(float)> setter, float to,
                   float duration);
    TweenHandle To(std::function<Vec2()> getter, std::function<void(Vec2)> setter, Vec2 to,
                   float duration);
    TweenHandle To(std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 to,
                   float duration);
    TweenHandle To(std::function<engine::Color()> getter, std::function<void(engine::Color)> setter,
                   engine::Color to, float duration);

    SequenceHandle CreateSequence();

    // Kills every tween bound to `target`: tweens acting on it or bound to it
    // by SetTarget; for a GameObject, also those on any of its components.
    // Tweens nested in a sequence are killed too (the sequence plays on
    // without them; it keeps its timing). With complete = true each first
    // jumps to its end and runs its completion. Returns how many were killed.
    int Kill(const Object& target, bool complete = false);
    // Every tween and sequence, with what the sequences hold.
    int KillAll(bool complete = false);
    // Whether any active tween is bound to `target`, in the sense of Kill.
    bool IsTweening(const Object& target) const;
    // Active tweens and sequences, nested ones included.
    int activeCount() const;

  private:
    friend class TweenHandleBase;
    friend class TweenHandle;
    friend class SequenceHandle;

    enum class Placement { Append, Join, Insert };

    TweenRecord* Find(TweenId id);
    const TweenRecord* Find(TweenId id) const;
    TweenId IdOf(const TweenRecord& r) const;
    TweenRecord& Create(TweenKind kind, float duration, Object* subject);
    TweenHandle CreateVec(TweenKind kind, Transform& t, Vec3 to, uint8_t mask, float duration);
    TweenHandle CreatePunch(TweenKind kind, Transform& t, Vec3 punch, float duration, int vibrato,
                            float elasticity);
    TweenHandle HandleOf(const TweenRecord& r) { return TweenHandle(*this, IdOf(r)); }

    // Stepping (TweenManager.cpp).
    bool Step(TweenRecord& r, double dt, bool toEnd);
    bool StepTween(TweenRecord& r, double dt, bool toEnd);
    bool StepSequence(TweenRecord& s, double dt, bool toEnd);
    bool AdvanceItems(TweenRecord& s, double now, bool toEnd);
    bool FinishTween(TweenRecord& r);
    bool RunEndCallbacks(TweenRecord& r);
    bool ConsumeDelay(TweenRecord& r, double& dt, bool toEnd);
    bool TargetsLost(const TweenRecord& r) const;
    void Capture(TweenRecord& r);
    void Read(const TweenRecord& r, float* out) const;
    void Write(TweenRecord& r, const float* v);
    void Apply(TweenRecord& r, float u);
    void RewindChildren(TweenRecord& s);
    void ShiftChildren(TweenRecord& s);
    void Rewind(TweenRecord& r);
    void ShiftNested(TweenRecord& r);
    double FullDuration(const TweenRecord& r) const;
    bool IsPlaying(const TweenRecord& r) const;

    // Ending.
    void Release(TweenRecord& r);
    bool KillRecord(TweenRecord& r, bool complete);
    void Compact();

    // Sequence building.
    void SequenceAdd(TweenId sequence, TweenId child, Placement placement, float atTime);
    void SequenceAddCallback(TweenId sequence, std::function<void()> callback, bool append,
                             float atTime);
    void SequenceAddInterval(TweenId sequence, float seconds, bool prepend);
    TweenRecord* BuildableSequence(TweenId sequence);
    void PlaceItem(TweenRecord& s, SequenceItem item);

    std::deque<TweenRecord> m_records;  // a deque: growing never moves a record
    std::vector<uint32_t> m_free;
    std::vector<TweenId> m_order;            // top-level records in creation order
    std::vector<uint32_t> m_pendingRelease;  // killed, freed at the end of an update
    bool m_orderDirty = false;
    bool m_updating = false;
};

}  // namespace engine
