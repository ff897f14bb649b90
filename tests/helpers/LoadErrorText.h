#pragma once
// Loader errors as the text a player reads, for tests that look for words
// in them.
#include <string>
#include <vector>

#include "platform/core/LoadError.h"

namespace testing_helpers {

inline std::vector<std::string> Messages(const engine::LoadErrors& errors) {
    std::vector<std::string> out;
    for (const engine::LoadError& e : errors) out.push_back(e.ToString());
    return out;
}

}  // namespace testing_helpers
