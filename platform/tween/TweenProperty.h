#pragma once
// A property of an object that a tween animates: up to four float channels,
// read and written through two plain functions. The shortcuts for a
// component's own properties (a sprite's colour, a group's alpha) are
// written beside that component with one static TweenProperty each, so the
// tween library knows no component but Transform.
#include <cstdint>

namespace engine {

class Object;

struct TweenProperty {
    uint8_t channels = 1;  // 1 to 4
    void (*read)(const Object& subject, float* out) = nullptr;
    void (*write)(Object& subject, const float* values) = nullptr;
};

}  // namespace engine
