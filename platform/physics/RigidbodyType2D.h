#pragma once
#include <array>
#include <string_view>

#include "platform/core/EnumNames.h"

namespace engine {

// Dynamic bodies are moved by the simulation and drive their transforms;
// kinematic ones move by their velocity or follow their transforms and push
// dynamic bodies without being pushed; static ones only follow their
// transforms.
// Names a level file may use (FieldReader finds them by argument lookup).
KV_ENUM(RigidbodyType2D, Dynamic, Kinematic, Static)

}  // namespace engine
