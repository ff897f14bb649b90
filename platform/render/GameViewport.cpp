/*
 * Places the 9:16 picture in a render target and carries pointer positions into it. A window point
 * becomes a target point in WindowToTarget and a viewport point in FromTarget, which needs the
 * rectangle from Fit; Contains and Clamp then work on that result.
 */
#include "platform/render/GameViewport.h"

#include <algorithm>

namespace engine {

RectI GameViewport::Fit(int targetWidth, int targetHeight) {
    const int tw = std::max(1, targetWidth), th = std::max(1, targetHeight);
    RectI r;
    // Cross-multiplying in 64 bits compares the aspects without rounding or overflow. For 1920 x
    // 1080 it is 30720 > 9720, so the bars go left and right.
    if (static_cast<int64_t>(tw) * kAspectHeight > static_cast<int64_t>(th) * kAspectWidth) {
        // Wider than 9:16: full height, bars left and right.
        r.h = th;
        // Adding half the divisor rounds to the nearest pixel: a height of 1080 gives (9720 + 8) /
        // 16 = 608, and x becomes (1920 - 608) / 2 = 656.
        r.w = std::max(1, (th * kAspectWidth + kAspectHeight / 2) / kAspectHeight);
        r.x = (tw - r.w) / 2;
    } else {
        r.w = tw;
        r.h = std::max(1, (tw * kAspectHeight + kAspectWidth / 2) / kAspectWidth);
        r.h = std::min(r.h, th);
        r.y = (th - r.h) / 2;
    }
    return r;
}

Vec2 GameViewport::FromTarget(RectI viewport, Vec2 targetPoint) {
    return {targetPoint.x - static_cast<float>(viewport.x),
            targetPoint.y - static_cast<float>(viewport.y)};
}

bool GameViewport::Contains(RectI viewport, Vec2 p) {
    // The right and bottom edges are outside: at width 608, x = 607.5 is in and 608 is not.
    return p.x >= 0 && p.y >= 0 && p.x < static_cast<float>(viewport.w) &&
           p.y < static_cast<float>(viewport.h);
}

Vec2 GameViewport::Clamp(RectI viewport, Vec2 p) {
    // Keep the point on the last pixel, not one past it.
    const float maxX = static_cast<float>(std::max(0, viewport.w - 1));
    const float maxY = static_cast<float>(std::max(0, viewport.h - 1));
    return {Mathf::Clamp(p.x, 0, maxX), Mathf::Clamp(p.y, 0, maxY)};
}

Vec2 GameViewport::WindowToTarget(Vec2 p, int windowWidth, int windowHeight, int targetWidth,
                                  int targetHeight) {
    if (windowWidth <= 0 || windowHeight <= 0) return p;
    return {p.x * static_cast<float>(targetWidth) / static_cast<float>(windowWidth),
            p.y * static_cast<float>(targetHeight) / static_cast<float>(windowHeight)};
}

}  // namespace engine
