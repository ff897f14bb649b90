/*
 * Loads the hint records and looks them up by level. Load gathers the problems of all records
 * before it fails, so one run reports them together.
 */
#include "data/DataHint.h"

#include <fmt/format.h>

#include "platform/resources/Resources.h"

namespace kelvadi {

const HintLevel* DataHint::ForLevel(int level) const {
    // With 3 records, levels 1 to 3 give indexes 0 to 2, while 0 and 4 give nullptr.
    if (level < 1 || level > static_cast<int>(hintEmpties.size())) return nullptr;
    // Points into hintEmpties, so changing that vector can leave the pointer dangling.
    return &hintEmpties[static_cast<size_t>(level - 1)];
}

engine::LoadResult<DataHint> DataHint::Load(const engine::Resources& resources) {
    const engine::DataDocument doc = resources.LoadDocument(kResourcePath);
    auto data = doc.ReadRecord<DataHint>(kVersion);
    if (!data) return data;
    engine::LoadErrors errors;
    // Paths count from 0 and messages from 1: the first record is /hintEmpties/0 and level 1.
    for (size_t i = 0; i < data->hintEmpties.size(); ++i) {
        const HintLevel& hint = data->hintEmpties[i];
        if (hint.ZRotote.empty())
            errors.push_back({doc.label(), fmt::format("/hintEmpties/{}/ZRotote", i),
                              fmt::format("level {} needs at least one angle", i + 1)});
        // 0 asks for the default pull; anything else is the pull's tween, which
        // needs a duration a frame can step.
        if (!(hint.timeStart == 0 || hint.timeStart >= kMinTimeStart))
            errors.push_back({doc.label(), fmt::format("/hintEmpties/{}/timeStart", i),
                              fmt::format("{} s: expected 0 (the default) or at least {} s",
                                          hint.timeStart, kMinTimeStart)});
    }
    if (!errors.empty()) return errors;
    return data;
}
}  // namespace kelvadi
