/*
 * Finds skins by type and loads the catalogue, accepting it only when each record's position
 * equals its type's value.
 */
#include "rewards/SkillData.h"

#include <fmt/format.h>

#include "platform/resources/Resources.h"

namespace kelvadi {

// The pointer refers into DataEmpties, so it is good only while that vector is neither changed nor
// destroyed.
const SkillObject* SkillData::FindOfType(UserEmpty::TYPE_INAPP type) const {
    for (const auto& record : DataEmpties)
        if (record.type == type) return &record;
    return nullptr;
}

engine::LoadResult<SkillData> SkillData::Load(const engine::Resources& resources) {
    const engine::DataDocument doc = resources.LoadDocument(kResourcePath);
    auto data = doc.ReadRecord<SkillData>(kVersion);
    if (!data) return data;
    // The preview picks a record by position, everything else by type: the
    // two only agree when the records are in skin order.
    const std::vector<SkillObject>& records = data->DataEmpties;
    // Checked before the order, so every index the loop casts to a skin type is below kSkinCount.
    if (records.size() != static_cast<size_t>(UserEmpty::kSkinCount))
        return engine::LoadErrors{
            {doc.label(), "/DataEmpties",
             fmt::format("expected {} records, found {}", UserEmpty::kSkinCount, records.size())}};
    for (size_t i = 0; i < records.size(); ++i) {
        // Stops at the first mismatch: with records 3 and 5 swapped, the error names entry 3.
        if (static_cast<size_t>(records[i].type) != i)
            return engine::LoadErrors{
                {doc.label(), fmt::format("/DataEmpties/{}/type", i),
                 fmt::format("expected {}",
                             UserEmpty::TypeName(static_cast<UserEmpty::TYPE_INAPP>(i)))}};
    }
    return data;
}
}  // namespace kelvadi
