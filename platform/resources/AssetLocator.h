#pragma once
// Finds the folder of the game's data files when the program starts. The
// game names the places to look, in order (beside the program, the
// installed data folder, a development tree...); the first that holds the
// marker file wins. When none does, the error names every place looked in,
// so a broken install says what is wrong instead of starting an empty game.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct AssetPlace {
    std::filesystem::path folder;
    std::string description;  // shown beside the folder in the error, e.g. "beside the program"
};

class AssetLocator {
  public:
    // The folder of the running program's file, symbolic links resolved;
    // empty when the system cannot say.
    static std::filesystem::path ExecutableDirectory();

    // The first of `places` that holds the regular file `marker` (relative
    // to the folder), as a canonical path. Otherwise nothing, and `error`
    // lists each place with the folder it stands for.
    static std::optional<std::filesystem::path> Find(const std::vector<AssetPlace>& places,
                                                     const std::filesystem::path& marker,
                                                     std::string& error);

    // True when `path` is `folder` or lies inside it (lexically, after
    // making both absolute and normal).
    static bool IsInside(const std::filesystem::path& path, const std::filesystem::path& folder);
};

}  // namespace engine
