#pragma once
// Where the game's data files (levels, settings, hint data) are looked for
// when a program of the game starts, and the lookup itself.
//
// In order:
//  1. an explicit folder (`--assets DIR`, else $KELVADI_ASSETS): when one
//     is named it is the only place, so a wrong name is an error rather
//     than a silent switch to other data;
//  2. `<program folder>/assets` (a game unpacked into one folder);
//  3. `<program folder>/../share/kelvadi` (an install moved to another prefix);
//  4. the data folder the build installs into (`<datadir>/kelvadi`);
//  5. the source tree's assets/, only for a program inside the build tree
//     it was built in: a copied or installed program never reads a
//     developer's checkout.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/resources/AssetLocator.h"

namespace kelvadi {

class GameAssetFolder {
  public:
    // The file every asset folder holds; it tells an asset folder from
    // any other.
    static constexpr const char* kMarker = "settings.json";
    static constexpr const char* kEnvironmentVariable = "KELVADI_ASSETS";

    // The places above for a program in `programFolder`. `explicitFolder`
    // wins over the environment variable.
    static std::vector<engine::AssetPlace> Places(const std::filesystem::path& programFolder,
                                                  const std::optional<std::string>& explicitFolder);

    // The asset folder of the running program, or nothing with `error`
    // naming every place looked in and how to name one.
    static std::optional<std::filesystem::path> Find(
        const std::optional<std::string>& explicitFolder, std::string& error);
};

}  // namespace kelvadi
