#include "gameplay/LevelController.h"

#include <charconv>

#include "data/UserEmpty.h"
#include "platform/core/Log.h"

namespace kelvadi {

using namespace engine;
namespace {

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

}  // namespace

bool LevelController::ParseLevelNumber(std::string_view name, int& out) {
    const size_t underscore = name.find('_');
    if (underscore == std::string_view::npos) return false;
    std::string_view piece = name.substr(underscore + 1);
    piece = piece.substr(0, piece.find('_'));  // the second piece of the split
    piece = Trim(piece.substr(0, piece.find('(')));
    int value = 0;
    const auto [end, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
    if (ec != std::errc() || end != piece.data() + piece.size() || piece.empty()) return false;
    out = value;
    return true;
}

void LevelController::Awake() {
    // A level file named another way must not stop the level: fall back to
    // the level being played.
    if (!ParseLevelNumber(gameObject().name(), levelNumber)) {
        Log::Warning("level object \"{}\" does not carry its number; using {}", gameObject().name(),
                     UserEmpty::levelSelect);
        levelNumber = UserEmpty::levelSelect;
    }
}

}  // namespace kelvadi
