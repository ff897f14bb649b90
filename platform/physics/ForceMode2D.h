#pragma once
#include <array>
#include <string_view>

namespace engine {

// Force: spread over the next step (units: mass * length / s^2).
// Impulse: an instant change of momentum (mass * length / s).
enum class ForceMode2D { Force, Impulse };

constexpr std::array<std::string_view, 2> EnumNames(ForceMode2D) {
    return {"Force", "Impulse"};
}

}  // namespace engine
