/*
 * Picks a folder from the environment, creates it with its missing parents, and returns it only
 * after checking that it is a directory.
 */
#include "platform/share/PicturesFolder.h"

#include <cstdlib>
#include <system_error>

namespace engine {

std::optional<std::filesystem::path> PicturesFolder::Find(std::string& error) {
    std::filesystem::path folder;
    // An empty or relative value fails is_absolute and falls through to HOME, so the result does
    // not depend on the working directory.
    if (const char* pictures = std::getenv("XDG_PICTURES_DIR");
        pictures && std::filesystem::path(pictures).is_absolute())
        folder = pictures;
    else if (const char* home = std::getenv("HOME");
             home && std::filesystem::path(home).is_absolute())
        folder = std::filesystem::path(home) / "Pictures";
    else {
        error = "neither XDG_PICTURES_DIR nor HOME names a folder";
        return std::nullopt;
    }
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec || !std::filesystem::is_directory(folder)) {
        error = folder.string() + " cannot be made: " + (ec ? ec.message() : "not a folder");
        return std::nullopt;
    }
    return folder;
}

}  // namespace engine
