#pragma once
// The ball-skin catalogue: one record per skin, in skin order.
#include <string>
#include <vector>

#include "platform/core/LoadError.h"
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

    // Reads the catalogue asset, or says why it is missing, malformed, or
    // not twelve records in skin order.
    static engine::LoadResult<SkillData> Load(const engine::Resources& resources);
};

}  // namespace kelvadi
