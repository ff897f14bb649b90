#pragma once
// An axis-aligned rectangle in canvas units (y up): x, y is the bottom-left
// corner.
#include <algorithm>

#include "platform/core/Math.h"

namespace engine {

struct UiRect {
    float x = 0, y = 0, width = 0, height = 0;

    static UiRect MinMax(Vec2 min, Vec2 max) {
        return {min.x, min.y, max.x - min.x, max.y - min.y};
    }

    float xMin() const { return x; }
    float yMin() const { return y; }
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    Vec2 min() const { return {x, y}; }
    Vec2 max() const { return {x + width, y + height}; }
    Vec2 size() const { return {width, height}; }
    Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }

    // Edges count as inside.
    bool Contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x <= xMax() && p.y <= yMax(); }
    // The overlap; a rectangle of zero size when there is none.
    UiRect Intersect(const UiRect& o) const {
        const float x0 = std::max(x, o.x), y0 = std::max(y, o.y);
        const float x1 = std::max(x0, std::min(xMax(), o.xMax()));
        const float y1 = std::max(y0, std::min(yMax(), o.yMax()));
        return {x0, y0, x1 - x0, y1 - y0};
    }
    bool operator==(const UiRect&) const = default;
};

}  // namespace engine
