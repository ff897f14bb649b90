#pragma once
// Where text sits in its rectangle: left / center / right by top / middle /
// bottom.
#include <array>
#include <string_view>

namespace engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

constexpr std::array<std::string_view, 9> EnumNames(TextAnchor) {
    return {"UpperLeft",   "UpperCenter", "UpperRight",  "MiddleLeft", "MiddleCenter",
            "MiddleRight", "LowerLeft",   "LowerCenter", "LowerRight"};
}

// 0 left, 1 center, 2 right.
constexpr int HorizontalPart(TextAnchor a) {
    return static_cast<int>(a) % 3;
}
// 0 top, 1 middle, 2 bottom.
constexpr int VerticalPart(TextAnchor a) {
    return static_cast<int>(a) / 3;
}

}  // namespace engine
