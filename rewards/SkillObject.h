#pragma once
// One record of the ball-skin catalogue.
#include <string>

#include "data/UserEmpty.h"
#include "platform/core/Math.h"

namespace kelvadi {

struct SkillObject {
    int id = 0;
    std::string name;
    int feed = 100;  // preview length in "Feet"; 50 per world unit
    engine::Color color{0, 0, 0, 0};
    UserEmpty::TYPE_INAPP type = UserEmpty::TYPE_INAPP::BALL01;
    int rank = 0;
    int levelUnlocked = 0;
    std::string img;  // sprite name of the skin's picture

    template <typename V>
    void Reflect(V& v) {
        v("id", id);
        v("name", name);
        v("feed", feed);
        v("color", color);
        v("type", type);
        v("rank", rank);
        v("levelUnlocked", levelUnlocked);
        v("img", img);
    }
};

}  // namespace kelvadi
