#pragma once
// The ball-skin catalogue: one record per skin, in skin order.
#include <string>
#include <vector>

#include "rewards/SkillObject.h"

namespace engine {
class Resources;
}

namespace kelvadi {

struct SkillData {
    static constexpr int kVersion = 1;
    static constexpr const char* kResourcePath = "Data/SkillData";

    std::vector<SkillObject> DataEmpties;

    // The first record of that skin, or nullptr.
    const SkillObject* FindOfType(UserEmpty::TYPE_INAPP type) const;

    template <typename V>
    void Reflect(V& v) {
        v("DataEmpties", DataEmpties);
    }

    // Reads the catalogue asset; false with the reasons in `errors` when it
    // is missing, malformed, or not twelve records in skin order.
    static bool Load(const engine::Resources& resources, SkillData& out,
                     std::vector<std::string>& errors);
};

}  // namespace kelvadi
