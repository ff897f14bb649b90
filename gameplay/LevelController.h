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
    }
};

}  // namespace kelvadi
