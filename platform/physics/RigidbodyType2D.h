#pragma once
#include <array>
#include <string_view>

namespace engine {

// Dynamic bodies are moved by the simulation and drive their transforms;
// kinematic ones move by their velocity or follow their transforms and push
// dynamic bodies without being pushed; static ones only follow their
// transforms.
enum class RigidbodyType2D { Dynamic, Kinematic, Static };

// Names a level file may use (FieldReader finds this by argument lookup).
constexpr std::array<std::string_view, 3> EnumNames(RigidbodyType2D) {
    return {"Dynamic", "Kinematic", "Static"};
}

}  // namespace engine
