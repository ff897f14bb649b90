/*
 * Animates transforms, object properties and getter/setter values over time, alone or on a
 * sequence's timeline. Creating a tween only fills a pooled record and queues its id; the start
 * values are read later, on the first step after the delay. Update steps the queued records in
 * creation order, and a sequence in turn steps its own children, which leave the queue. Stepping
 * turns elapsed time into a loop fraction, and Apply eases and writes it. Callbacks may kill
 * tweens at nearly any point, so code checks alive after calling them, and Release only marks a
 * record until Compact recycles its slot.
 */
#include "platform/tween/TweenManager.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "platform/core/Log.h"
#include "platform/core/Transform.h"

namespace engine {

// Section index: helpers, pool and creation, the update, stepping a tween,
// values, sequences (stepping and building), ending.

// ---------------------------------------------------------------- helpers

namespace {

// Frame times are floats; summed, they miss round boundaries by a hair.
constexpr double kEpsilon = 1e-5;
// Loops one update may play one by one. A duration far below a frame (a
// speed of 1e6 over a short path, say) would otherwise need millions of
// passes per frame, or for ever once the duration drops below kEpsilon or
// below what subtracting it from the loop time can change. Past the cap the
// remaining whole loops are skipped at once; nobody sees them.
constexpr int kMaxLoopsPerUpdate = 1000;

// What is left of `timeInLoop` once the whole loops in it are dropped; 0 when
// the loop is too short for the remainder to mean anything.
double DropWholeLoops(double timeInLoop, double duration) {
    // Written as a negated comparison so that a NaN duration also takes this exit and never
    // reaches fmod.
    if (!(duration > kEpsilon)) return 0;
    const double rest = std::fmod(timeInLoop, duration);
    // A remainder within a hair of the full duration counts as a loop boundary. With duration 2, a
    // time of 7.3 leaves 1.3, while 7.999995 leaves 0 instead of a value just short of 2.
    return rest + kEpsilon >= duration ? 0 : rest;
}

// Turns negative, infinite and NaN lengths into 0. A tween of duration 0 jumps to its end on its
// first step after the delay.
float SafeDuration(float seconds) {
    return std::isfinite(seconds) && seconds > 0 ? seconds : 0;
}

void Load(float* out, Vec3 v) {
    out[0] = v.x;
    out[1] = v.y;
    out[2] = v.z;
}
Vec3 AsVec3(const float* v) {
    return {v[0], v[1], v[2]};
}
// Copies all four channels whatever the tween's dims, so both arrays must hold four floats.
void Copy(float* out, const float* in) {
    std::copy(in, in + 4, out);
}

// Writes the masked channels of v into current.
Vec3 Masked(Vec3 current, const float* v, uint8_t mask) {
    if (mask & 1) current.x = v[0];
    if (mask & 2) current.y = v[1];
    if (mask & 4) current.z = v[2];
    return current;
}

bool IsRotation(TweenKind k) {
    return k == TweenKind::Rotation || k == TweenKind::LocalRotation;
}
bool IsPunch(TweenKind k) {
    return k == TweenKind::PunchPosition || k == TweenKind::PunchScale ||
           k == TweenKind::PunchRotation;
}

// The punch oscillation at progress s: vibrato + 1 half sine waves of equal
// length with a linear decay; the odd ones swing back past the start,
// scaled by elasticity. 0 at both ends, 1 at the first crest.
float PunchCurve(float s, int vibrato, float elasticity) {
    // A negative vibrato counts as 0, which leaves a single half wave out and back.
    const int halves = std::max(0, vibrato) + 1;
    const float x = s * static_cast<float>(halves);
    // At s = 1, x equals halves, one past the last half wave; the clamp keeps k on the last one,
    // whose sine is then back at about 0.
    const int k = std::clamp(static_cast<int>(x), 0, halves - 1);
    // With vibrato 1 there are 2 halves. At s = 0.75, x is 1.5 and k is 1, so the amplitude is
    // 0.5, the odd half turns it into -0.5 * elasticity, and the sine is at its crest of 1.
    float amplitude = static_cast<float>(halves - k) / static_cast<float>(halves);
    if (k % 2 == 1) amplitude *= -elasticity;
    return amplitude * std::sin(std::numbers::pi_v<float> * (x - static_cast<float>(k)));
}

// The point at fraction e of a path's length.
Vec3 PathPoint(const TweenRecord& r, float e) {
    const size_t n = r.points.size();
    if (n == 0) return {};
    const float total = r.lengths.back();
    // A path with a single point, or with all its points in one place, has no length to divide up.
    if (n == 1 || total <= 0) return r.points.front();
    // The clamp holds an ease that overshoots 0..1 at the ends of the path instead of running past
    // them.
    const float d = std::clamp(e, 0.0f, 1.0f) * total;
    // Finds the first point lying beyond d. With lengths 0, 3, 10 and e = 0.5, d is 5, the search
    // gives 2, i becomes 1 and f is (5 - 3) / 7.
    size_t i = static_cast<size_t>(std::upper_bound(r.lengths.begin(), r.lengths.end(), d) -
                                   r.lengths.begin());
    // At d == total the search runs off the end; clamping to n - 1 before stepping back picks the
    // last segment, so i + 1 stays a valid index.
    i = std::clamp<size_t>(i, 1, n - 1) - 1;  // segment [i, i + 1]
    const float segment = r.lengths[i + 1] - r.lengths[i];
    const float f = segment > 0 ? (d - r.lengths[i]) / segment : 0;
    return Vec3::LerpUnclamped(r.points[i], r.points[i + 1], f);
}

// Moves a tween on by `loops` times one loop's change (incremental loops).
void Shift(TweenRecord& r, int loops = 1) {
    for (int i = 0; i < r.dims; ++i) {
        // The change comes from the first loop's values, which Shift leaves alone, so each loop
        // moves by the same amount and rounding in from and to does not feed back into it.
        const float change = (r.to0[i] - r.from0[i]) * static_cast<float>(loops);
        r.from[i] += change;
        r.to[i] += change;
    }
    if (IsRotation(r.kind)) {
        // Whole turns are invisible; dropping them keeps the angle precise.
        const float turns = 360.0f * std::floor(r.from[0] / 360.0f);
        r.from[0] -= turns;
        r.to[0] -= turns;
    }
}

// Whether a tween acts on `target` or is bound to it by SetTarget; a
// GameObject also owns the tweens of its components.
bool BoundTo(const TweenRecord& r, const Object& target) {
    // Null unless the target is a GameObject; in that case components match through the object
    // that owns them.
    const auto* object = dynamic_cast<const GameObject*>(&target);
    auto matches = [&](const Object* o) {
        if (!o) return false;
        if (o == &target) return true;
        const auto* c = object ? dynamic_cast<const Component*>(o) : nullptr;
        return c && &c->gameObject() == object;
    };
    return (r.hasSubject && matches(r.subject.Get())) || (r.hasTarget && matches(r.target.Get()));
}

// Puts the clock back before the delay but leaves captured values and the captured flag alone;
// Rewind and ShiftNested treat those differently.
void ResetTiming(TweenRecord& r) {
    r.delayElapsed = 0;
    r.timeInLoop = 0;
    r.completedLoops = 0;
    r.complete = false;
    r.position = 0;
    // Item starts are never negative, so -1 lies before all of them and a callback placed at time
    // 0 can fire again.
    r.lastTime = -1;
}

}  // namespace

// -------------------------------------------------------- pool and creation

TweenManager::TweenManager() {
    m_records.emplace_back();
}  // slot 0 means "none"

TweenManager::~TweenManager() = default;

// Turns an id into a record, or null when the id is empty, out of range or stale. The generation
// check is what keeps an old handle from reaching a new tween that has taken over the same slot.
TweenRecord* TweenManager::Find(TweenId id) {
    if (id.slot == 0 || id.slot >= m_records.size()) return nullptr;
    TweenRecord& r = m_records[id.slot];
    return r.alive && r.generation == id.generation ? &r : nullptr;
}

const TweenRecord* TweenManager::Find(TweenId id) const {
    return const_cast<TweenManager*>(this)->Find(id);
}

TweenId TweenManager::IdOf(const TweenRecord& r) const {
    return {r.slot, r.generation};
}

// Takes a recycled slot if there is one, else grows the pool, and queues the new tween last. The
// returned reference is held across user callbacks while stepping, and those may create tweens, so
// m_records must not move its elements when it grows.
TweenRecord& TweenManager::Create(TweenKind kind, float duration, Object* subject) {
    uint32_t slot;
    if (!m_free.empty()) {
        // The slot number is not written again here, so a recycled record must still carry its own
        // slot and its raised generation after Clear.
        slot = m_free.back();
        m_free.pop_back();
    } else {
        slot = static_cast<uint32_t>(m_records.size());
        m_records.emplace_back().slot = slot;
    }
    TweenRecord& r = m_records[slot];
    r.alive = true;
    r.kind = kind;
    r.duration = SafeDuration(duration);
    if (subject) {
        r.subject = subject;
        // Remembered apart from the reference itself, so that a subject that has died can be told
        // from a tween that never had one.
        r.hasSubject = true;
    }
    m_order.push_back(IdOf(r));
    return r;
}

// Shared by the move and scale tweens. Bit i of the mask enables channel i; Capture ignores the
// end value of a disabled channel, so the single-axis callers can pass 0 there.
TweenHandle TweenManager::CreateVec(TweenKind kind, Transform& t, Vec3 to, uint8_t mask,
                                    float duration) {
    TweenRecord& r = Create(kind, duration, &t);
    r.dims = 3;
    r.axisMask = mask;
    Load(r.end, to);
    return HandleOf(r);
}

TweenHandle TweenManager::Move(Transform& t, Vec3 to, float d) {
    return CreateVec(TweenKind::Position, t, to, 0b111, d);
}
TweenHandle TweenManager::MoveX(Transform& t, float to, float d) {
    return CreateVec(TweenKind::Position, t, {to, 0, 0}, 0b001, d);
}
TweenHandle TweenManager::MoveY(Transform& t, float to, float d) {
    return CreateVec(TweenKind::Position, t, {0, to, 0}, 0b010, d);
}
TweenHandle TweenManager::LocalMove(Transform& t, Vec3 to, float d) {
    return CreateVec(TweenKind::LocalPosition, t, to, 0b111, d);
}
TweenHandle TweenManager::LocalMoveX(Transform& t, float to, float d) {
    return CreateVec(TweenKind::LocalPosition, t, {to, 0, 0}, 0b001, d);
}
TweenHandle TweenManager::LocalMoveY(Transform& t, float to, float d) {
    return CreateVec(TweenKind::LocalPosition, t, {0, to, 0}, 0b010, d);
}
TweenHandle TweenManager::Scale(Transform& t, Vec3 to, float d) {
    return CreateVec(TweenKind::LocalScale, t, to, 0b111, d);
}
TweenHandle TweenManager::Scale(Transform& t, float to, float d) {
    return CreateVec(TweenKind::LocalScale, t, {to, to, to}, 0b111, d);
}

// Only the target angle is stored. Which way round to turn depends on the angle at the start, so
// Capture settles that.
TweenHandle TweenManager::Rotate(Transform& t, float toDegrees, float d, RotateMode mode) {
    TweenRecord& r = Create(TweenKind::Rotation, d, &t);
    r.end[0] = toDegrees;
    r.rotateMode = mode;
    return HandleOf(r);
}

TweenHandle TweenManager::LocalRotate(Transform& t, float toDegrees, float d, RotateMode mode) {
    TweenRecord& r = Create(TweenKind::LocalRotation, d, &t);
    r.end[0] = toDegrees;
    r.rotateMode = mode;
    return HandleOf(r);
}

TweenHandle TweenManager::Path(Transform& t, std::span<const Vec3> waypoints, float d,
                               PathType type, bool closed) {
    (void)type;  // straight segments are the only kind so far
    TweenRecord& r = Create(TweenKind::Path, d, &t);
    r.dims = 3;
    r.closedPath = closed;
    r.waypoints.assign(waypoints.begin(), waypoints.end());
    // Reserved now so that starting the tween (inside an update) allocates nothing.
    r.points.reserve(waypoints.size() + 2);
    r.lengths.reserve(waypoints.size() + 2);
    return HandleOf(r);
}

// For a punch, end holds the size of the swing and not a destination; Apply adds it, scaled by the
// curve, to the start value.
TweenHandle TweenManager::CreatePunch(TweenKind kind, Transform& t, Vec3 punch, float d,
                                      int vibrato, float elasticity) {
    TweenRecord& r = Create(kind, d, &t);
    r.dims = kind == TweenKind::PunchRotation ? 1 : 3;
    Load(r.end, punch);
    r.vibrato = std::max(0, vibrato);
    // A NaN would pass through clamp unchanged, so non-finite values are replaced by full
    // elasticity first.
    r.elasticity = std::isfinite(elasticity) ? std::clamp(elasticity, 0.0f, 1.0f) : 1.0f;
    r.ease = Ease::Linear;  // the oscillation is the curve
    return HandleOf(r);
}

TweenHandle TweenManager::PunchPosition(Transform& t, Vec3 punch, float d, int vibrato,
                                        float elasticity) {
    return CreatePunch(TweenKind::PunchPosition, t, punch, d, vibrato, elasticity);
}
TweenHandle TweenManager::PunchScale(Transform& t, Vec3 punch, float d, int vibrato,
                                     float elasticity) {
    return CreatePunch(TweenKind::PunchScale, t, punch, d, vibrato, elasticity);
}
TweenHandle TweenManager::PunchRotation(Transform& t, float punchDegrees, float d, int vibrato,
                                        float elasticity) {
    return CreatePunch(TweenKind::PunchRotation, t, {punchDegrees, 0, 0}, d, vibrato, elasticity);
}

TweenHandle TweenManager::Animate(Object& subject, const TweenProperty& property,
                                  std::span<const float> to, float d) {
    // A record has room for four channels, and Read and Write call both accessors without testing
    // them, so bad properties are turned away before a record is taken.
    if (!property.read || !property.write || property.channels < 1 || property.channels > 4) {
        Log::Error("TweenManager::Animate: a property needs 1 to 4 channels and both accessors");
        return {};
    }
    TweenRecord& r = Create(TweenKind::Property, d, &subject);
    // Only the address is kept, so the property description must outlive the tween.
    r.property = &property;
    r.dims = property.channels;
    // Extra targets are ignored; with too few, the remaining channels keep the record's initial
    // end value.
    for (size_t i = 0; i < property.channels && i < to.size(); ++i) r.end[i] = to[i];
    return HandleOf(r);
}

// The getter is not called here but when the tween really starts, after its delay. Like the other
// value overloads, it wraps both functions to work on a float array, so the stepping code needs no
// case per type.
TweenHandle TweenManager::To(std::function<float()> getter, std::function<void(float)> setter,
                             float to, float d) {
    if (!getter || !setter) {
        Log::Error("TweenManager::To: a value tween needs both a getter and a setter");
        return {};
    }
    TweenRecord& r = Create(TweenKind::Value, d, nullptr);
    r.end[0] = to;
    // An init capture moves the function into the wrapper, so whatever it holds lives as long as
    // the record keeps the wrapper.
    r.getter = [g = std::move(getter)](float* out) { out[0] = g(); };
    r.setter = [s = std::move(setter)](const float* v) { s(v[0]); };
    return HandleOf(r);
}

TweenHandle TweenManager::To(std::function<Vec2()> getter, std::function<void(Vec2)> setter,
                             Vec2 to, float d) {
    if (!getter || !setter) {
        Log::Error("TweenManager::To: a value tween needs both a getter and a setter");
        return {};
    }
    TweenRecord& r = Create(TweenKind::Value, d, nullptr);
    r.dims = 2;
    r.end[0] = to.x;
    r.end[1] = to.y;
    r.getter = [g = std::move(getter)](float* out) {
        const Vec2 v = g();
        out[0] = v.x;
        out[1] = v.y;
    };
    r.setter = [s = std::move(setter)](const float* v) { s(Vec2{v[0], v[1]}); };
    return HandleOf(r);
}

TweenHandle TweenManager::To(std::function<Vec3()> getter, std::function<void(Vec3)> setter,
                             Vec3 to, float d) {
    if (!getter || !setter) {
        Log::Error("TweenManager::To: a value tween needs both a getter and a setter");
        return {};
    }
    TweenRecord& r = Create(TweenKind::Value, d, nullptr);
    r.dims = 3;
    Load(r.end, to);
    r.getter = [g = std::move(getter)](float* out) { Load(out, g()); };
    r.setter = [s = std::move(setter)](const float* v) { s(AsVec3(v)); };
    return HandleOf(r);
}

TweenHandle TweenManager::To(std::function<engine::Color()> getter,
                             std::function<void(engine::Color)> setter, engine::Color to, float d) {
    if (!getter || !setter) {
        Log::Error("TweenManager::To: a value tween needs both a getter and a setter");
        return {};
    }
    TweenRecord& r = Create(TweenKind::Value, d, nullptr);
    r.dims = 4;
    r.end[0] = to.r;
    r.end[1] = to.g;
    r.end[2] = to.b;
    r.end[3] = to.a;
    r.getter = [g = std::move(getter)](float* out) {
        const engine::Color c = g();
        out[0] = c.r;
        out[1] = c.g;
        out[2] = c.b;
        out[3] = c.a;
    };
    r.setter = [s = std::move(setter)](const float* v) {
        s(engine::Color{v[0], v[1], v[2], v[3]});
    };
    return HandleOf(r);
}

SequenceHandle TweenManager::CreateSequence() {
    // The duration starts at 0 and grows as items are added.
    TweenRecord& r = Create(TweenKind::Sequence, 0, nullptr);
    return SequenceHandle(*this, IdOf(r));
}

// --------------------------------------------------------------- the update

void TweenManager::Update(float deltaTime, float unscaledDeltaTime) {
    if (m_updating) {
        Log::Error("TweenManager::Update: called again from inside a tween callback; ignored");
        return;
    }
    m_updating = true;
    // A negative delta would run tweens backwards, so it counts as 0. So does NaN, since std::max
    // returns its first argument when the comparison fails.
    const double scaled = std::max(0.0f, deltaTime);
    const double unscaled = std::max(0.0f, unscaledDeltaTime);
    // Tweens made by callbacks during this loop land past `count`: they wait
    // for the next update. Freed slots are reused only after Compact, so no
    // index below `count` can change meaning meanwhile.
    const size_t count = m_order.size();
    // Walks by index, because a callback that creates a tween appends to m_order and could
    // invalidate iterators.
    for (size_t i = 0; i < count; ++i) {
        TweenRecord* r = Find(m_order[i]);
        // Nested children may still be in the list until Compact runs; stepping them here as well
        // as through their sequence would advance them twice.
        if (!r || r->nested || r->paused) continue;
        // Step returns true only for a tween that has reached its end and is still alive. One that
        // was killed or lost its target has already been released and returns false.
        if (Step(*r, r->unscaled ? unscaled : scaled, false)) Release(*r);
    }
    m_updating = false;
    Compact();
}

// ---------------------------------------------------------- stepping a tween

bool TweenManager::Step(TweenRecord& r, double dt, bool toEnd) {
    // From here on the record can neither join a sequence nor, if it is one, take new items.
    r.stepped = true;
    return r.kind == TweenKind::Sequence ? StepSequence(r, dt, toEnd) : StepTween(r, dt, toEnd);
}

// True once an object the tween needs has been destroyed. The step methods then release the tween
// without calling its callbacks.
bool TweenManager::TargetsLost(const TweenRecord& r) const {
    return (r.hasSubject && !r.subject) || (r.hasTarget && !r.target);
}

// Counts the delay down and returns whether the tween may play now, leaving in dt only the time
// that is beyond the delay.
bool TweenManager::ConsumeDelay(TweenRecord& r, double& dt, bool toEnd) {
    if (r.delayElapsed >= r.delay) return true;
    if (toEnd) {
        r.delayElapsed = r.delay;
        dt = 0;
        return true;
    }
    r.delayElapsed += dt;
    if (r.delayElapsed + kEpsilon < r.delay) return false;
    // The surplus goes into the tween so that no time is lost. With a delay of 0.5, 0.4 already
    // elapsed and dt = 0.3, the tween starts with 0.2.
    dt = std::max(0.0, r.delayElapsed - r.delay);
    r.delayElapsed = r.delay;
    return true;
}

// Advances one plain tween and returns true when it has finished and the caller should retire it.
// toEnd skips straight to the final values.
bool TweenManager::StepTween(TweenRecord& r, double dt, bool toEnd) {
    if (TargetsLost(r)) {
        Release(r);
        return false;
    }
    if (!ConsumeDelay(r, dt, toEnd)) return false;
    if (!r.captured) {
        // Runs after the delay, so the tween starts from wherever its target is by then. It can
        // call a user getter, hence the alive check that follows.
        Capture(r);
        if (!r.alive) return false;
    }
    // Also keeps a zero duration out of the division below.
    if (toEnd || r.duration <= 0) return FinishTween(r);
    const bool endless = r.loops < 0;
    r.timeInLoop += dt;
    int passes = 0;
    // One long step may cross several loops. With duration 1, 3 loops and dt = 2.5, two passes
    // leave completedLoops at 2 and timeInLoop at 0.5, so u is 0.5.
    while (r.timeInLoop + kEpsilon >= r.duration) {
        // Tested before the loop is counted, so the last loop is closed by FinishTween, which
        // writes the exact end and runs the final callbacks.
        if (!endless && r.completedLoops + 1 >= r.loops) return FinishTween(r);
        if (++passes > kMaxLoopsPerUpdate) {
            r.timeInLoop = DropWholeLoops(r.timeInLoop, r.duration);
            break;
        }
        // The loop is entered up to kEpsilon early, so the difference can come out slightly below
        // 0.
        r.timeInLoop = std::max(0.0, r.timeInLoop - r.duration);
        ++r.completedLoops;
        if (r.loopType == LoopType::Incremental) Shift(r);
        if (r.onStepComplete) {
            r.onStepComplete();
            if (!r.alive) return false;
        }
    }
    float u = static_cast<float>(r.timeInLoop / r.duration);
    // Odd loops of a yoyo run back: 0.25 into the second loop gives u = 0.75. The ease is then
    // applied to the mirrored fraction.
    if (r.loopType == LoopType::Yoyo && r.completedLoops % 2 == 1) u = 1 - u;
    Apply(r, u);
    if (r.onUpdate) r.onUpdate();
    return false;
}

// Writes the final values and runs the closing callbacks. The result is that of RunEndCallbacks:
// true if the record outlived them.
bool TweenManager::FinishTween(TweenRecord& r) {
    // A jump to the end passes the loops it skipped.
    if (r.loops > 0 && r.completedLoops + 1 < r.loops) {
        // With 5 loops and 1 completed, 3 are skipped and completedLoops becomes 4, the index of
        // the last loop. The yoyo test below needs that index to know which end the tween stops
        // at.
        const int skipped = r.loops - 1 - r.completedLoops;
        r.completedLoops += skipped;
        if (r.loopType == LoopType::Incremental) Shift(r, skipped);
    }
    const bool backwards = r.loopType == LoopType::Yoyo && r.completedLoops % 2 == 1;
    Apply(r, backwards ? 0.0f : 1.0f);  // exact end values
    ++r.completedLoops;
    r.timeInLoop = 0;
    return RunEndCallbacks(r);
}

// Runs the closing callbacks in a fixed order: update, step complete, complete. A plain kill from
// one of them stops the rest, and the result is then false, so the caller does not retire the
// record again.
bool TweenManager::RunEndCallbacks(TweenRecord& r) {
    // A Kill(true) from one of these callbacks must not start the ending
    // again (it would recurse); it lets this one run to its end instead.
    r.completing = true;
    // finishAnyway is set by KillRecord when a callback asks to complete a tween that is already
    // completing; the record is released then, yet the remaining callbacks still run.
    auto goOn = [&r] { return r.alive || r.finishAnyway; };
    if (r.onUpdate) {
        r.onUpdate();
        if (!goOn()) return false;
    }
    if (r.onStepComplete) {
        r.onStepComplete();
        if (!goOn()) return false;
    }
    if (r.onComplete) {
        r.onComplete();
        if (!goOn()) return false;
    }
    r.completing = false;
    return r.alive;
}

// The time a tween takes up on a sequence's timeline: delay 0.5, duration 2 and 3 loops give 6.5.
// An endless tween counts as a single loop, so inside a sequence it ends after that.
double TweenManager::FullDuration(const TweenRecord& r) const {
    return static_cast<double>(r.delay) +
           static_cast<double>(r.duration) * static_cast<double>(std::max(1, r.loops));
}

bool TweenManager::IsPlaying(const TweenRecord& r) const {
    if (!r.alive) return false;
    // A nested tween's own paused flag is not consulted, here or while stepping; the outermost
    // sequence decides.
    if (!r.nested) return !r.paused;
    const TweenRecord* owner = Find(r.owner);
    return owner && IsPlaying(*owner);
}

// ------------------------------------------------------------------- values

void TweenManager::Capture(TweenRecord& r) {
    r.captured = true;
    float current[4] = {};
    Read(r, current);
    if (!r.alive) return;  // a getter ended it
    if (r.carryOn) {
        // A later loop of an incremental sequence: from here, by the first
        // loop's change (a path moves along by its start's offset).
        for (int i = 0; i < 4; ++i) {
            const bool written = i < r.dims && ((r.axisMask >> i) & 1);
            r.from[i] = current[i];
            // If the first loop went from 2 to 5 and the target now stands at 5, this loop goes
            // from 5 to 8.
            r.to[i] = written ? current[i] + (r.to0[i] - r.from0[i]) : current[i];
        }
        if (IsRotation(r.kind)) {
            const float turns = 360.0f * std::floor(r.from[0] / 360.0f);
            r.from[0] -= turns;
            r.to[0] -= turns;
        }
        Copy(r.from0, r.from);  // the same change, so rewinds and own loops still work
        Copy(r.to0, r.to);
        return;
    }
    switch (r.kind) {
        case TweenKind::Rotation:
        case TweenKind::LocalRotation: {
            const float start = current[0];
            const float end = r.relative ? start + r.end[0] : r.end[0];
            r.to[0] = end;
            // Moves the start rather than the end, so the tween lands on exactly the angle asked
            // for. From 350 to 10, a DeltaAngle of 20 gives a start of -10, the same direction as
            // 350, and the turn takes the short way.
            r.from[0] =
                r.rotateMode == RotateMode::Fast ? end - Mathf::DeltaAngle(start, end) : start;
            break;
        }
        case TweenKind::Path: {
            const Vec3 start = AsVec3(current);
            // clear keeps the capacity reserved at creation. Without waypoints only the start
            // remains, and PathPoint then stays there.
            r.points.clear();
            r.points.push_back(start);
            for (const Vec3& w : r.waypoints) r.points.push_back(r.relative ? start + w : w);
            if (r.closedPath) r.points.push_back(start);
            r.lengths.clear();
            r.lengths.push_back(0);
            float total = 0;
            for (size_t i = 1; i < r.points.size(); ++i) {
                total += Vec3::Distance(r.points[i - 1], r.points[i]);
                r.lengths.push_back(total);
            }
            Load(r.from, start);
            // On a closed path this is the start again, so the change per loop is 0 and
            // incremental loops stay in place.
            Load(r.to, r.points.back());
            break;
        }
        case TweenKind::PunchPosition:
        case TweenKind::PunchScale:
        case TweenKind::PunchRotation:
            Copy(r.from, current);
            // A punch ends where it began; equal ends also make the change of an incremental loop
            // 0.
            Copy(r.to, current);
            break;
        default:
            for (int i = 0; i < 4; ++i) {
                r.from[i] = current[i];
                const bool written = i < r.dims && ((r.axisMask >> i) & 1);
                // A channel the tween does not write gets equal ends, so interpolation leaves it
                // at its captured value.
                r.to[i] = !written ? current[i] : r.relative ? current[i] + r.end[i] : r.end[i];
            }
            break;
    }
    Copy(r.from0, r.from);
    Copy(r.to0, r.to);
}

// Fills only the channels the kind has and leaves out untouched when the subject is gone, so the
// caller must set it up first. The casts rely on the transform kinds being created with a
// Transform as subject.
void TweenManager::Read(const TweenRecord& r, float* out) const {
    Object* o = r.subject.Get();
    if (r.hasSubject && !o) return;
    switch (r.kind) {
        case TweenKind::Value:
            r.getter(out);
            break;
        case TweenKind::Position:
        case TweenKind::Path:
            Load(out, static_cast<Transform*>(o)->position());
            break;
        case TweenKind::LocalPosition:
        case TweenKind::PunchPosition:
            Load(out, static_cast<Transform*>(o)->localPosition());
            break;
        case TweenKind::LocalScale:
        case TweenKind::PunchScale:
            Load(out, static_cast<Transform*>(o)->localScale());
            break;
        case TweenKind::Rotation:
            out[0] = static_cast<Transform*>(o)->rotation();
            break;
        case TweenKind::LocalRotation:
        case TweenKind::PunchRotation:
            out[0] = static_cast<Transform*>(o)->localRotation();
            break;
        case TweenKind::Property:
            r.property->read(*o, out);
            break;
        case TweenKind::Sequence:
            break;
    }
}

void TweenManager::Write(TweenRecord& r, const float* v) {
    Object* o = r.subject.Get();
    if (r.hasSubject && !o) return;
    switch (r.kind) {
        case TweenKind::Value:
            r.setter(v);
            break;
        case TweenKind::Position:
        case TweenKind::Path: {
            auto* t = static_cast<Transform*>(o);
            // With all three axes written there is no need to read the position back. Otherwise
            // the other axes are taken from the transform now and not from the capture, so a MoveX
            // and a MoveY can run on it together.
            t->SetPosition((r.axisMask & 0b111) == 0b111 ? AsVec3(v)
                                                         : Masked(t->position(), v, r.axisMask));
            break;
        }
        case TweenKind::LocalPosition:
        case TweenKind::PunchPosition: {
            auto* t = static_cast<Transform*>(o);
            t->SetLocalPosition(Masked(t->localPosition(), v, r.axisMask));
            break;
        }
        case TweenKind::LocalScale:
        case TweenKind::PunchScale: {
            auto* t = static_cast<Transform*>(o);
            t->SetLocalScale(Masked(t->localScale(), v, r.axisMask));
            break;
        }
        case TweenKind::Rotation:
            static_cast<Transform*>(o)->SetRotation(v[0]);
            break;
        case TweenKind::LocalRotation:
        case TweenKind::PunchRotation:
            static_cast<Transform*>(o)->SetLocalRotation(v[0]);
            break;
        case TweenKind::Property:
            r.property->write(*o, v);
            break;
        case TweenKind::Sequence:
            break;
    }
}

// Writes the values at time fraction u of the current loop; u = 0 and u = 1
// give this loop's start and end values exactly.
void TweenManager::Apply(TweenRecord& r, float u) {
    float v[4];
    if (IsPunch(r.kind)) {
        Copy(v, r.from);
        // At both ends the start value is written untouched, so the small error of the sine at its
        // zeros does not remain in the target.
        if (u > 0 && u < 1) {
            const float f = PunchCurve(EvaluateEase(r.ease, u), r.vibrato, r.elasticity);
            for (int i = 0; i < r.dims; ++i) v[i] = r.from[i] + r.end[i] * f;
        }
    } else if (u >= 1) {
        Copy(v, r.to);
    } else if (u <= 0) {
        Copy(v, r.from);
    } else if (r.kind == TweenKind::Path) {
        // Incremental loops move the whole path along by the shifted start.
        const Vec3 offset = AsVec3(r.from) - r.points.front();
        Load(v, PathPoint(r, EvaluateEase(r.ease, u)) + offset);
        v[3] = 0;
    } else {
        const float e = EvaluateEase(r.ease, u);
        for (int i = 0; i < 4; ++i) v[i] = r.from[i] + (r.to[i] - r.from[i]) * e;
    }
    Write(r, v);
}

// ---------------------------------------------------------------- sequences

bool TweenManager::StepSequence(TweenRecord& s, double dt, bool toEnd) {
    if (TargetsLost(s)) {
        Release(s);
        return false;
    }
    if (!ConsumeDelay(s, dt, toEnd)) return false;
    s.captured = true;
    const bool endless = s.loops < 0;
    const double length = s.duration;
    if (length <= 0) toEnd = true;  // an empty timeline would loop forever in one update
    s.timeInLoop += dt;
    int passes = 0;
    while (toEnd || s.timeInLoop + kEpsilon >= length) {
        if (!toEnd && ++passes > kMaxLoopsPerUpdate) {
            s.timeInLoop = DropWholeLoops(s.timeInLoop, length);
            break;
        }
        // Brings every remaining item to its end first, so that rewinding or carrying on starts
        // from a fully played loop, whatever the frame length.
        if (!AdvanceItems(s, length, true)) return false;
        // An endless sequence stops only when told to jump to its end, and then after the current
        // loop. A finite one plays its remaining loops in turn, callbacks included.
        const bool last = endless ? toEnd : s.completedLoops + 1 >= s.loops;
        ++s.completedLoops;
        if (last) {
            s.timeInLoop = 0;
            return RunEndCallbacks(s);
        }
        s.timeInLoop = toEnd ? 0.0 : std::max(0.0, s.timeInLoop - length);
        if (s.loopType == LoopType::Incremental) {
            // Incremental loops go on from where the children ended; the other loop types, yoyo
            // included, put them back and play forward again.
            ShiftChildren(s);
        } else {
            RewindChildren(s);
        }
        // The children's clocks were reset by the call above, but the sequence's own mark is reset
        // here; without it the timeline callbacks would fire in the first loop only.
        s.lastTime = -1;
        if (s.onStepComplete) {
            s.onStepComplete();
            if (!s.alive) return false;
        }
    }
    if (!AdvanceItems(s, s.timeInLoop, false)) return false;
    if (s.onUpdate) s.onUpdate();
    return false;
}

// Plays the timeline of `s` up to `now` (within the current loop). Items are
// ordered by start time, so of two overlapping tweens on one property the
// one that starts later (or was added later at the same time) wins. Returns
// false when a callback killed the sequence.
bool TweenManager::AdvanceItems(TweenRecord& s, double now, bool atEnd) {
    // The items cannot grow during this walk: Step has set stepped, and BuildableSequence refuses
    // such a sequence.
    for (size_t i = 0; i < s.items.size(); ++i) {
        SequenceItem& item = s.items[i];
        if (now + kEpsilon < item.start) break;
        if (item.callback) {
            // lastTime is where the previous pass stopped, so only callbacks in the newly covered
            // stretch fire.
            if (item.start > s.lastTime) {
                item.callback();
                if (!s.alive) return false;
            }
            continue;
        }
        TweenRecord* c = Find(item.child);
        if (!c || c->complete) continue;
        const double full = FullDuration(*c);
        // The child's own clock, delay included. For a child starting at 1 with a full length of
        // 2, now = 2.5 gives local 1.5; if its position was 1, it is stepped by 0.5.
        const double local = std::min(now - item.start, full);
        const bool reachEnd = atEnd || local + kEpsilon >= full;
        const double dt = std::max(0.0, local - c->position);
        c->position = std::max(c->position, local);
        const bool done = Step(*c, dt, reachEnd);
        if (!s.alive) return false;
        // A finished child is kept and not released, because the next loop may need to play it
        // again. Release frees it together with the sequence.
        if (done && c->alive) c->complete = true;
    }
    s.lastTime = now + kEpsilon;  // played through, so a callback never fires twice
    return true;
}

void TweenManager::RewindChildren(TweenRecord& s) {
    // Latest first, so that the earliest tween's start values are what stays.
    for (auto it = s.items.rbegin(); it != s.items.rend(); ++it)
        if (!it->callback)
            if (TweenRecord* c = Find(it->child)) Rewind(*c);
}

// Puts a tween back to its first loop's start and writes that value to the target. captured stays
// set, so the next loop reuses the same start values instead of reading them again.
void TweenManager::Rewind(TweenRecord& r) {
    if (r.kind == TweenKind::Sequence) {
        RewindChildren(r);
    } else if (r.captured) {
        Copy(r.from, r.from0);
        Copy(r.to, r.to0);
        // A tween whose target is gone has nothing to write to, but its clock is still reset.
        if (!TargetsLost(r)) Apply(r, 0);
    }
    ResetTiming(r);
}

void TweenManager::ShiftChildren(TweenRecord& s) {
    for (SequenceItem& item : s.items)
        if (!item.callback)
            if (TweenRecord* c = Find(item.child)) ShiftNested(*c);
}

// An incremental sequence's next loop: each nested tween reads its start
// values again when reached and adds the same change as in the first loop,
// so the whole timeline carries on from where the last loop left it.
void TweenManager::ShiftNested(TweenRecord& r) {
    if (r.kind == TweenKind::Sequence) {
        ShiftChildren(r);
    } else if (r.captured) {
        // Makes the next step call Capture again, which then takes its carryOn branch. A tween
        // that never started skips this and captures in the normal way later.
        r.captured = false;
        r.carryOn = true;
    }
    ResetTiming(r);
}

// Finds a sequence that may still be changed. Items must not be added once it has played or been
// placed in another, since the outer one has already taken its length into account.
TweenRecord* TweenManager::BuildableSequence(TweenId id) {
    TweenRecord* s = Find(id);
    if (!s || s->kind != TweenKind::Sequence) return nullptr;  // an inert handle does nothing
    if (s->stepped || s->nested) {
        Log::Error(
            "Sequence: cannot add to a sequence that has started playing or is nested in another");
        return nullptr;
    }
    return s;
}

void TweenManager::PlaceItem(TweenRecord& s, SequenceItem item) {
    // upper_bound puts a new item behind those with the same start, which keeps items added for
    // the same time in the order they were added.
    auto at = std::upper_bound(s.items.begin(), s.items.end(), item.start,
                               [](double t, const SequenceItem& i) { return t < i.start; });
    s.items.insert(at, std::move(item));
}

// Works out the child's start, hands the child over to the sequence and stretches the timeline if
// needed. Appending 2 s and then joining 3 s puts both at 0 and gives a length of 3, where the
// next append starts.
void TweenManager::SequenceAdd(TweenId sequence, TweenId child, Placement placement, float atTime) {
    TweenRecord* s = BuildableSequence(sequence);
    if (!s) return;
    TweenRecord* c = Find(child);
    if (!c) {
        Log::Error("Sequence: the tween to add has already completed or been killed");
        return;
    }
    if (c == s || c->nested || c->stepped) {
        Log::Error("Sequence: a tween can join one sequence only, before it has started playing");
        return;
    }
    // The default is to join: start together with the item placed last.
    double start = s->lastStart;
    if (placement == Placement::Append) start = s->duration;
    if (placement == Placement::Insert)
        start = std::isfinite(atTime) ? std::max(0.0f, atTime) : 0.0;
    c->nested = true;
    c->owner = sequence;
    // Has Compact drop the child from the update list, since the sequence steps it from now on.
    m_orderDirty = true;
    s->lastStart = start;
    // The child's delay, duration and loops count as they are at this moment.
    s->duration = static_cast<float>(std::max<double>(s->duration, start + FullDuration(*c)));
    PlaceItem(*s, SequenceItem{start, child, nullptr});
}

// Places a callback at the end or at a given time. lastStart is left alone, so a tween joined
// afterwards still lines up with the last tween and not with the callback.
void TweenManager::SequenceAddCallback(TweenId sequence, std::function<void()> callback,
                                       bool append, float atTime) {
    TweenRecord* s = BuildableSequence(sequence);
    if (!s || !callback) return;
    const double start = append                  ? s->duration
                         : std::isfinite(atTime) ? std::max(0.0f, atTime)
                                                 : 0.0;
    // A callback beyond the end stretches the timeline, otherwise the loop would end before
    // reaching it.
    s->duration = static_cast<float>(std::max<double>(s->duration, start));
    PlaceItem(*s, SequenceItem{start, {}, std::move(callback)});
}

void TweenManager::SequenceAddInterval(TweenId sequence, float seconds, bool prepend) {
    TweenRecord* s = BuildableSequence(sequence);
    if (!s) return;
    seconds = SafeDuration(seconds);
    if (prepend) {
        // Moving every item by the same amount keeps the list sorted.
        for (SequenceItem& item : s->items) item.start += seconds;
        s->lastStart += seconds;
    } else {
        // The interval counts as the last item: with a length of 2, adding 1 gives a length of 3,
        // and a tween joined next starts at 2, together with the gap.
        s->lastStart = s->duration;
    }
    s->duration += seconds;
}

// ------------------------------------------------------------------- ending

void TweenManager::Release(TweenRecord& r) {
    if (!r.alive) return;
    r.alive = false;
    // Skips 0 when the counter wraps round.
    if (++r.generation == 0) r.generation = 1;  // every handle to it is inert from now on
    // The slot, its callbacks and captures are freed in Compact, never under
    // a running callback.
    m_pendingRelease.push_back(r.slot);
    // The raised generation already makes the queued id stale; this flag has Compact remove it.
    m_orderDirty = true;
    if (r.kind == TweenKind::Sequence)
        for (const SequenceItem& item : r.items)
            if (!item.callback)
                if (TweenRecord* c = Find(item.child)) Release(*c);
}

// Ends one tween and, when complete is set, first jumps it to its end values with the closing
// callbacks. Returns false only if it was dead already.
bool TweenManager::KillRecord(TweenRecord& r, bool complete) {
    if (!r.alive) return false;
    if (complete && r.completing) {
        r.finishAnyway = true;  // already at its end, running its callbacks
    } else if (complete) {
        Step(r, 0, true);  // end values and callbacks; may end it first
    }
    // Does nothing if one of the closing callbacks has released the record in the meantime.
    Release(r);
    return true;
}

// Runs at the end of Update. Until then a killed tween keeps its slot, which is why Create cannot
// reuse it straight away.
void TweenManager::Compact() {
    if (!m_orderDirty) return;
    m_orderDirty = false;
    std::erase_if(m_order, [this](TweenId id) {
        const TweenRecord* r = Find(id);
        return !r || r->nested;
    });
    for (uint32_t slot : m_pendingRelease) {
        // Clearing destroys the stored functions and must come before the slot joins the free
        // list, as Create sets only some of the fields.
        m_records[slot].Clear();
        m_free.push_back(slot);
    }
    m_pendingRelease.clear();
}

// Walks the pool and not the update list, so tweens nested in sequences are found as well.
// Children released along with a killed sequence are dead when their turn comes and are not
// counted.
int TweenManager::Kill(const Object& target, bool complete) {
    int killed = 0;
    const size_t count = m_records.size();  // not what callbacks make meanwhile
    for (size_t i = 1; i < count; ++i) {
        TweenRecord& r = m_records[i];
        if (r.alive && BoundTo(r, target) && KillRecord(r, complete)) ++killed;
    }
    return killed;
}

int TweenManager::KillAll(bool complete) {
    int killed = 0;
    const size_t count = m_order.size();
    for (size_t i = 0; i < count; ++i) {
        TweenRecord* r = Find(m_order[i]);
        // Nested tweens go down with their sequence, so a sequence counts as one.
        if (r && !r->nested && KillRecord(*r, complete)) ++killed;
    }
    return killed;
}

// Also true for paused tweens and for finished children whose sequence is still alive.
bool TweenManager::IsTweening(const Object& target) const {
    for (size_t i = 1; i < m_records.size(); ++i)
        if (m_records[i].alive && BoundTo(m_records[i], target)) return true;
    return false;
}

// Counts each child of a sequence in addition to the sequence itself.
int TweenManager::activeCount() const {
    int n = 0;
    for (size_t i = 1; i < m_records.size(); ++i) n += m_records[i].alive ? 1 : 0;
    return n;
}

}  // namespace engine
