#pragma once
// The art code draws with the engine's Color (floats, straight alpha) and
// stores Rgba8 bytes; both live with the engine's other value types.
#include "platform/core/Math.h"
