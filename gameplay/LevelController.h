#pragma once
// On the root of every level: how many balls it allows and how it is shown.
#include <array>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/EnumNames.h"

namespace kelvadi {

class LevelController final : public engine::Component {
    KV_COMPONENT(LevelController)

  public:
    KV_NESTED_ENUM(TYPE_LEVEL, YELLOW, BLUE)

    int levelNumber = 1;
    int numberBall = 1;
    int numberStar = 1;
    bool isHint = false;
    TYPE_LEVEL type_level = TYPE_LEVEL::YELLOW;
    engine::Ref<engine::GameObject> canvasTou;
    // Seconds of game time a ball may fly without breaking a target,
    // collecting a star or a pick-up, or striking a push block; then it
    // fades and ends as if it had left through "Ground".
    float ballOutTime = 6;

    void Awake() override;

    // "Level_12(Clone)" gives 12; nothing for a name of another shape.
    static bool ParseLevelNumber(std::string_view objectName, int& out);

    template <typename V>
    void Reflect(V& v) {
        v("numberBall", numberBall);
        v("numberStar", numberStar);
        v("isHint", isHint);
        v("type_level", type_level);
        v("canvasTou", canvasTou);
        v("ballOutTime", ballOutTime);
    }
};

}  // namespace kelvadi
