/*
 * Lists the folders that may hold the game's data and lets AssetLocator pick one by its marker
 * file. A folder named by option or environment cuts the list to that single entry.
 */
#include "app/GameAssetFolder.h"

#include <cstdlib>

namespace kelvadi {

std::vector<engine::AssetPlace> GameAssetFolder::Places(
    const std::filesystem::path& programFolder, const std::optional<std::string>& explicitFolder) {
    if (explicitFolder) return {{*explicitFolder, "named by --assets"}};
    // A variable that is set but empty counts as not set.
    if (const char* fromEnvironment = std::getenv(kEnvironmentVariable);
        fromEnvironment && *fromEnvironment)
        return {{fromEnvironment, std::string("named by $") + kEnvironmentVariable}};

    std::vector<engine::AssetPlace> places;
    // Joined to an empty program folder, "assets" would become a path relative to the working
    // directory.
    if (!programFolder.empty()) {
        places.push_back({programFolder / "assets", "beside the program"});
        places.push_back({programFolder / ".." / "share" / "kelvadi", "the program's own prefix"});
    }
    places.push_back(
        {std::filesystem::path(KELVADI_INSTALL_DATA_DIR), "the installed data folder"});
    if (!programFolder.empty() && engine::AssetLocator::IsInside(programFolder, KELVADI_BUILD_DIR))
        places.push_back({std::filesystem::path(KELVADI_SOURCE_ASSET_DIR), "the source tree"});
    return places;
}

std::optional<std::filesystem::path> GameAssetFolder::Find(
    const std::optional<std::string>& explicitFolder, std::string& error) {
    const auto places = Places(engine::AssetLocator::ExecutableDirectory(), explicitFolder);
    auto found = engine::AssetLocator::Find(places, kMarker, error);
    // Added to the locator's own message, so the text ends with a way out.
    if (!found)
        error += std::string("\nname the folder with --assets DIR or $") + kEnvironmentVariable;
    return found;
}

}  // namespace kelvadi
