#pragma once
// The small option enums of the tween library, apart from its heavy headers.
namespace engine {

// How a tween with several loops starts each loop.
enum class LoopType {
    Restart,      // from the start values again
    Yoyo,         // forwards, then backwards, and so on (tweens only; a sequence restarts)
    Incremental,  // from where the last loop ended, adding the same change again
};

// How a rotation tween reaches its end angle (degrees).
enum class RotateMode {
    Fast,           // the shortest way round, never more than 180 degrees
    FastBeyond360,  // by the full difference of the angles, which may exceed 360
};

// How a path tween joins its waypoints.
enum class PathType {
    Linear,  // straight segments
};

}  // namespace engine
