#pragma once
// One pooled entry of a TweenManager: a tween or a sequence. Internal to the
// tween library; game code holds TweenHandle and SequenceHandle instead.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenProperty.h"
#include "platform/tween/TweenTypes.h"

namespace engine {

// What a tween writes. Each kind knows how to read and write its property.
enum class TweenKind : uint8_t {
    Value,          // through a getter and a setter
    Position,       // Transform, world
    LocalPosition,  // Transform
    LocalScale,     // Transform
    Rotation,       // Transform, world degrees
    LocalRotation,  // Transform
    Property,       // a TweenProperty of the subject
    Path,           // Transform, world, through waypoints
    PunchPosition,  // Transform, local
    PunchScale,     // Transform
    PunchRotation,  // Transform, local degrees
    Sequence,
};

// A pool slot and the generation it had when the id was made; slot 0 is
// never used, so a zero id means "none".
struct TweenId {
    uint32_t slot = 0;
    uint32_t generation = 0;
    bool operator==(const TweenId&) const = default;
};

// A tween or a callback placed on a sequence's timeline.
struct SequenceItem {
    double start = 0;
    TweenId child;  // zero for a callback
    std::function<void()> callback;
};

// The plain fields of a record, reset as one block when a slot is reused.
struct TweenState {
    TweenKind kind = TweenKind::Value;
    Ease ease = Ease::OutQuad;
    LoopType loopType = LoopType::Restart;
    RotateMode rotateMode = RotateMode::Fast;
    uint8_t dims = 1;           // value channels in use (1 to 4)
    uint8_t axisMask = 0b1111;  // the channels written (MoveX writes x only)
    bool relative = false;      // the end value is an offset from the start
    bool unscaled = false;
    bool paused = false;
    bool nested = false;        // played by the sequence `owner`
    bool stepped = false;       // has been advanced at least once
    bool captured = false;      // start values read
    bool complete = false;      // nested: reached its end in the owner's current loop
    bool completing = false;    // running its end callbacks
    bool finishAnyway = false;  // killed with completion while completing: run them all
    bool carryOn = false;       // nested in an incremental sequence, past its first loop
    bool closedPath = false;
    bool hasSubject = false;
    bool hasTarget = false;
    int loops = 1;  // -1: endless
    int completedLoops = 0;
    int vibrato = 0;
    float elasticity = 1;
    float duration = 0;  // one loop; for a sequence, its timeline length
    float delay = 0;
    double delayElapsed = 0;
    double timeInLoop = 0;
    double position = 0;   // nested: the local time its owner gave it so far
    double lastStart = 0;  // sequence: where Join places the next item
    double lastTime = -1;  // sequence: timeline point already played this loop
    TweenId owner;
    const TweenProperty* property = nullptr;  // Property kind: static, never owned
    float end[4] = {};                        // end value as asked (or the punch strength)
    float from[4] = {};                       // this loop's start and end values
    float to[4] = {};
    float from0[4] = {};  // the first loop's, for rewinding
    float to0[4] = {};
};

struct TweenRecord : TweenState {
    uint32_t slot = 0;
    uint32_t generation = 1;
    bool alive = false;
    Ref<Object> subject;  // the object written (built-in kinds)
    Ref<Object> target;   // SetTarget: ends the tween when destroyed, and Kill finds it
    std::function<void(float*)> getter;
    std::function<void(const float*)> setter;
    std::function<void()> onUpdate;
    std::function<void()> onStepComplete;
    std::function<void()> onComplete;
    std::vector<Vec3> waypoints;      // path, as given
    std::vector<Vec3> points;         // path from the start position, closing point included
    std::vector<float> lengths;       // path, cumulative length at each point
    std::vector<SequenceItem> items;  // sequence, ordered by start time

    // Back to a blank record; keeps the generation and the vectors' storage.
    void Clear() {
        static_cast<TweenState&>(*this) = TweenState{};
        alive = false;
        subject.Reset();
        target.Reset();
        getter = nullptr;
        setter = nullptr;
        onUpdate = nullptr;
        onStepComplete = nullptr;
        onComplete = nullptr;
        waypoints.clear();
        points.clear();
        lengths.clear();
        items.clear();
    }
};

}  // namespace engine
