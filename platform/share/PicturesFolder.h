#pragma once
// The player's pictures folder: $XDG_PICTURES_DIR when it is an absolute
// path, else "Pictures" in the home folder. Made when it is missing.
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

class PicturesFolder {
  public:
    // The folder, or none with the reason in `error`.
    static std::optional<std::filesystem::path> Find(std::string& error);
};

}  // namespace engine
