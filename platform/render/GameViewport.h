#pragma once
// Where the game's portrait 9:16 picture sits inside a render target of any
// size: the largest 9:16 rectangle, centred, with black bars left and right
// (a wide target) or top and bottom (a tall one). The world and the UI are
// drawn into it, and pointer positions are reported in its pixels, so the
// game never sees the bars.
#include "platform/core/Math.h"
#include "platform/render/RenderDevice.h"

namespace engine {

class GameViewport {
  public:
    static constexpr int kAspectWidth = 9;
    static constexpr int kAspectHeight = 16;

    // The viewport in target pixels; at least 1 x 1 even for a degenerate
    // target.
    static RectI Fit(int targetWidth, int targetHeight);

    // A point in target pixels to viewport pixels (origin at the viewport's
    // top-left corner); not clamped.
    static Vec2 FromTarget(RectI viewport, Vec2 targetPoint);
    // True when a viewport-pixel point lies inside the viewport.
    static bool Contains(RectI viewport, Vec2 viewportPoint);
    // Clamps a viewport-pixel point onto the viewport.
    static Vec2 Clamp(RectI viewport, Vec2 viewportPoint);

    // Window points (what the OS reports for the mouse) to target pixels:
    // on a HiDPI screen the drawable has more pixels than the window has
    // points.
    static Vec2 WindowToTarget(Vec2 windowPoint, int windowWidth, int windowHeight, int targetWidth,
                               int targetHeight);
};

}  // namespace engine
