#pragma once
// Per-level hint records: level n at index n - 1.
#include <string>
#include <vector>

#include "platform/core/LoadError.h"

namespace engine {
class Resources;
}

namespace kelvadi {

struct HintLevel {
    float timeStart = 0;         // seconds of a skip's automatic pull; 0 means 0.5 s
    std::vector<float> ZRotote;  // [0]: the slingshot's angle (degrees) that solves the level

    template <typename V>
    void Reflect(V& v) {
        v("timeStart", timeStart);
        v("ZRotote", ZRotote);
    }
};

struct DataHint {
    static constexpr int kVersion = 1;
    static constexpr const char* kResourcePath = "Data/DataHint";

    std::vector<HintLevel> hintEmpties;

    // The record of a level (1-based), or nullptr when there is none.
    const HintLevel* ForLevel(int level) const;

    template <typename V>
    void Reflect(V& v) {
        v("hintEmpties", hintEmpties);
    }

    // Reads the hint asset; every record needs at least one angle.
    // A timeStart other than 0 (the default) is at least this long.
    static constexpr float kMinTimeStart = 0.01f;
    static engine::LoadResult<DataHint> Load(const engine::Resources& resources);
};

}  // namespace kelvadi
