#pragma once
// Constants shared by the whole game.
#include <string_view>

namespace kelvadi {

struct GameConst {
    static constexpr std::string_view tag_Ball = "Ball";
    static constexpr std::string_view tag_Item = "Item";
    static constexpr std::string_view tag_Ground = "Ground";
    static constexpr float timer_Animation = 0.3f;
};

}  // namespace kelvadi
