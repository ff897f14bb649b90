/*
 * Tests how the game's data folder is chosen from a list of candidates, and how a path is judged
 * to lie inside a folder. The first test builds real folders on disk, because the choice depends
 * on what they hold; the second compares pairs of paths from a table.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "platform/resources/AssetLocator.h"

using engine::AssetLocator;
using engine::AssetPlace;

namespace {

namespace fs = std::filesystem;

TEST(AssetLocator, TakesTheFirstPlaceHoldingTheMarkerFile) {
    // The process id keeps test processes running at the same time out of each other's folders.
    const fs::path root = fs::temp_directory_path() / ("asset-locator-" + std::to_string(getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "no-marker");
    // A folder bearing the marker's name: a check for mere existence would wrongly accept this
    // place.
    fs::create_directories(root / "marker-is-a-folder" / "settings.json");
    for (const char* folder : {"first", "second"}) {
        fs::create_directories(root / folder);
        std::ofstream(root / folder / "settings.json") << "{}";
    }
    // The first three places must be passed over. Both "d" and "e" hold the marker, so the order
    // decides for "d", whose path takes a detour through "second".
    const std::vector<AssetPlace> places = {{root / "missing", "a"},
                                            {root / "no-marker", "b"},
                                            {root / "marker-is-a-folder", "c"},
                                            {root / "second" / ".." / "first", "d"},
                                            {root / "second", "e"}};
    std::string error;
    const auto found = AssetLocator::Find(places, "settings.json", error);
    ASSERT_TRUE(found) << error;
    // The result is expected in canonical form, with ".." and symbolic links resolved, so it is
    // compared with the canonical path of "first".
    EXPECT_EQ(*found, fs::canonical(root / "first"));

    // Only the three unsuitable places. The error must list them in the order tried, each with its
    // label.
    const std::vector<AssetPlace> none(places.begin(), places.begin() + 3);
    EXPECT_FALSE(AssetLocator::Find(none, "settings.json", error));
    EXPECT_EQ(error, "the game's data files were not found: no settings.json in\n  " +
                         (root / "missing").string() + " (a)\n  " + (root / "no-marker").string() +
                         " (b)\n  " + (root / "marker-is-a-folder").string() + " (c)");
    fs::remove_all(root);
}

TEST(AssetLocator, InsideIsByWholeFolderNames) {
    // "/a/bc" begins with the same characters as "/a/b" but is another folder. Dots are resolved
    // first: "/a/b/../c" is "/a/c" and so outside, while "/a/./b/c" is inside. A folder counts as
    // inside itself, with or without a slash at the end.
    const struct {
        const char* path;
        const char* folder;
        bool inside;
    } cases[] = {
        {"/a/b", "/a/b", true},     {"/a/b/c/d", "/a/b", true}, {"/a/b", "/a/b/", true},
        {"/a/bc", "/a/b", false},   {"/a", "/a/b", false},      {"/a/b/../c", "/a/b", false},
        {"/a/./b/c", "/a/b", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AssetLocator::IsInside(c.path, c.folder), c.inside)
            << c.path << " in " << c.folder;
}

}  // namespace
