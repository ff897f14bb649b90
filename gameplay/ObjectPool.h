#pragma once
// A pool definition: how many copies of a template the play controller makes
// at start, and whether it may make more.
#include <string>

#include "platform/core/GameObject.h"

namespace kelvadi {

struct ObjectPool {
    std::string name;  // a label; the pool is keyed by the template's tag
    int amountToPool = 0;
    engine::Ref<engine::GameObject> objectToPool;
    bool shouldExpand = false;

    template <typename V>
    void Reflect(V& v) {
        v("name", name);
        v("amountToPool", amountToPool);
        v("objectToPool", objectToPool);
        v("shouldExpand", shouldExpand);
    }
};

}  // namespace kelvadi
