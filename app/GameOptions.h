#pragma once
#include <cstdint>
#include <optional>

namespace kelvadi {

// What the command line asked for.
struct GameOptions {
    bool headless = false;
    std::optional<int64_t> frames;    // end after this many frames
    std::optional<uint64_t> seed;
    bool noLog = false;
};

}  // namespace kelvadi
