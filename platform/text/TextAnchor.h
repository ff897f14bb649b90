#pragma once
// Where text sits in its rectangle: left / center / right by top / middle /
// bottom.
#include <array>
#include <string_view>

#include "platform/core/EnumNames.h"

namespace engine {

KV_ENUM(TextAnchor, UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight,
        LowerLeft, LowerCenter, LowerRight)

// 0 left, 1 center, 2 right.
constexpr int HorizontalPart(TextAnchor a) {
    return static_cast<int>(a) % 3;
}
// 0 top, 1 middle, 2 bottom.
constexpr int VerticalPart(TextAnchor a) {
    return static_cast<int>(a) / 3;
}

}  // namespace engine
