#pragma once
// Checks a level template before it is played: what the rules of play take
// for granted about a level and the loader can see. Each problem is one
// message naming the file and the object.
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class GameObject;
}

namespace kelvadi {

class LevelValidator {
  public:
    // The physics step moves a body at most two units per step, so nothing
    // may be launched faster than this.
    static constexpr float kMaxLaunchSpeed = 100;

    static std::vector<std::string> Validate(const engine::GameObject& level,
                                             std::string_view file);
};

}  // namespace kelvadi
