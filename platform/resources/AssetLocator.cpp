/*
 * Tries named places in order to find the data folder, and works out where the running program
 * lives and whether one path lies within another. Lookups report failure through error codes, so a
 * missing or unreadable place counts as a miss and the search moves on. No state is kept between
 * calls.
 */
#include "platform/resources/AssetLocator.h"

#include <fmt/format.h>

#include <iterator>
#include <system_error>

namespace engine {

namespace {

std::filesystem::path Normal(const std::filesystem::path& path) {
    std::error_code ec;
    std::filesystem::path absolute = std::filesystem::absolute(path, ec);
    // Making a path absolute can fail, for example when the current directory cannot be read; the
    // path as given still serves for a message or a comparison.
    if (ec) absolute = path;
    return absolute.lexically_normal();
}

}  // namespace

std::filesystem::path AssetLocator::ExecutableDirectory() {
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec || exe.empty()) return {};
    return exe.parent_path();
}

std::optional<std::filesystem::path> AssetLocator::Find(const std::vector<AssetPlace>& places,
                                                        const std::filesystem::path& marker,
                                                        std::string& error) {
    for (const AssetPlace& place : places) {
        if (place.folder.empty()) continue;
        std::error_code ec;
        if (!std::filesystem::is_regular_file(place.folder / marker, ec)) continue;
        // The folder as the system resolves it: with symbolic links, a
        // lexical ".." could name another folder than the one checked.
        std::filesystem::path folder = std::filesystem::canonical(place.folder, ec);
        if (!ec) return folder;
    }
    // Reached only when no place matched, so a successful search leaves the caller's error text
    // untouched.
    error = fmt::format("the game's data files were not found: no {} in", marker.string());
    if (places.empty()) error += " any folder (none was named)";
    for (const AssetPlace& place : places) {
        const std::string folder =
            place.folder.empty() ? std::string("(unknown)") : Normal(place.folder).string();
        error += fmt::format("\n  {} ({})", folder, place.description);
    }
    return std::nullopt;
}

bool AssetLocator::IsInside(const std::filesystem::path& path,
                            const std::filesystem::path& folder) {
    const std::filesystem::path p = Normal(path);
    const std::filesystem::path f = Normal(folder);
    auto pi = p.begin();
    // Compared element by element, not as text: "/database/a" is not inside "/data", because
    // "database" and "data" differ as whole elements.
    for (auto fi = f.begin(); fi != f.end(); ++fi, ++pi) {
        // A trailing separator leaves an empty last element.
        if (fi->empty() && std::next(fi) == f.end()) return true;
        if (pi == p.end() || *pi != *fi) return false;
    }
    return true;
}

}  // namespace engine
