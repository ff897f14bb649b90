#pragma once
#include <array>
#include <string_view>

#include "platform/core/EnumNames.h"

namespace engine {

// Force: spread over the next step (units: mass * length / s^2).
// Impulse: an instant change of momentum (mass * length / s).
KV_ENUM(ForceMode2D, Force, Impulse)

}  // namespace engine
