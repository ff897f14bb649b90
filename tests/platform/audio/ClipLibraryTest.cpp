/*
 * Checks a clip library that holds ready clips beside makers run on the first Find: names are
 * known beforehand, a maker runs once across copies and threads, and a null result is remembered.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "platform/audio/ClipLibrary.h"

using namespace engine;

namespace {

std::shared_ptr<AudioClip> Silence(std::string name) {
    return std::make_shared<AudioClip>(std::move(name), std::vector<float>(64, 0.0f));
}

TEST(ClipLibraryTest, AClipAddedOnFirstUseIsMadeOnceWhenFirstFoundAndSharedByCopies) {
    // Atomic because the maker may run on whichever thread finds the clip first, and held by
    // shared_ptr so the maker keeps its own share of the counter.
    auto made = std::make_shared<std::atomic<int>>(0);
    ClipLibrary library;
    library.AddOnFirstUse("click", [made] {
        ++*made;
        return Silence("click");
    });
    library.Add(Silence("ready"));

    // Knowing and listing the names makes nothing.
    EXPECT_TRUE(library.Contains("click"));
    EXPECT_FALSE(library.Contains("shot"));
    EXPECT_EQ(library.Names(), (std::vector<std::string>{"click", "ready"}));
    EXPECT_EQ(library.size(), 2u);
    EXPECT_EQ(*made, 0);

    // A copy made before the first use (the one a game hands to its sound)
    // shares the clip: a process makes each sound once.
    const ClipLibrary copy = library;
    std::vector<std::thread> players;
    std::vector<std::shared_ptr<AudioClip>> found(8);
    // Odd indexes search the copy and even ones the original, so the single run and the single
    // clip must hold across both objects.
    for (size_t i = 0; i < found.size(); ++i)
        players.emplace_back([&, i] { found[i] = (i % 2 ? copy : library).Find("click"); });
    for (std::thread& t : players) t.join();
    EXPECT_EQ(*made, 1);
    for (const auto& clip : found) {
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip, found.front());
    }
    EXPECT_EQ(library.Find("ready")->name(), "ready");
    EXPECT_EQ(library.Find("shot"), nullptr);
}

TEST(ClipLibraryTest, AMakerWithoutAClipLeavesTheNameEmptyAndIsNotAskedAgain) {
    int asked = 0;
    ClipLibrary library;
    library.AddOnFirstUse("broken", [&asked] {
        ++asked;
        return std::shared_ptr<AudioClip>();
    });
    EXPECT_EQ(library.Find("broken"), nullptr);
    EXPECT_EQ(library.Find("broken"), nullptr);
    EXPECT_EQ(asked, 1);
}

}  // namespace
