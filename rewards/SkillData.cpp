#include "rewards/SkillData.h"

#include <fmt/format.h>

#include "platform/resources/Resources.h"

namespace kelvadi {

const SkillObject* SkillData::FindOfType(UserEmpty::TYPE_INAPP type) const {
    for (const auto& record : DataEmpties)
        if (record.type == type) return &record;
    return nullptr;
}

bool SkillData::Load(const engine::Resources& resources, SkillData& out,
                     std::vector<std::string>& errors) {
    const engine::DataDocument doc = resources.LoadDocument(kResourcePath);
    SkillData data;
    if (!doc.ReadRecord(data, kVersion, errors)) return false;
    // The preview picks a record by position, everything else by type: the
    // two only agree when the records are in skin order.
    bool ok = data.DataEmpties.size() == static_cast<size_t>(UserEmpty::kSkinCount);
    if (!ok) {
        errors.push_back(fmt::format("{}: DataEmpties: expected {} records, found {}", doc.label(),
                                     UserEmpty::kSkinCount, data.DataEmpties.size()));
    }
    for (size_t i = 0; ok && i < data.DataEmpties.size(); ++i) {
        if (static_cast<size_t>(data.DataEmpties[i].type) != i) {
            errors.push_back(
                fmt::format("{}: DataEmpties/{}/type: expected {}", doc.label(), i,
                            UserEmpty::TypeName(static_cast<UserEmpty::TYPE_INAPP>(i))));
            ok = false;
        }
    }
    if (ok) out = std::move(data);
    return ok;
}

}  // namespace kelvadi
