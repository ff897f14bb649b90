#include "data/DataHint.h"

#include <fmt/format.h>

#include "platform/resources/Resources.h"

namespace kelvadi {

const HintLevel* DataHint::ForLevel(int level) const {
    if (level < 1 || level > static_cast<int>(hintEmpties.size())) return nullptr;
    return &hintEmpties[static_cast<size_t>(level - 1)];
}

bool DataHint::Load(const engine::Resources& resources, DataHint& out,
                    std::vector<std::string>& errors) {
    const engine::DataDocument doc = resources.LoadDocument(kResourcePath);
    DataHint data;
    if (!doc.ReadRecord(data, kVersion, errors)) return false;
    bool ok = true;
    for (size_t i = 0; i < data.hintEmpties.size(); ++i) {
        if (data.hintEmpties[i].ZRotote.empty()) {
            errors.push_back(
                fmt::format("{}: hintEmpties/{}/ZRotote: level {} needs at least one angle",
                            doc.label(), i, i + 1));
            ok = false;
        }
        if (data.hintEmpties[i].timeStart < 0) {
            errors.push_back(
                fmt::format("{}: hintEmpties/{}/timeStart: must not be negative", doc.label(), i));
            ok = false;
        }
    }
    if (ok) out = std::move(data);
    return ok;
}

}  // namespace kelvadi
