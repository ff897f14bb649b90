/*
 * Writes PNG files to the test temp folder, from plain pixel buffers and from an offscreen device,
 * and checks their header size, their bytes and what remains on disk after success or failure.
 * Cropping is checked by encoding a hand-built picture with the same writer and comparing the two
 * files byte for byte.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/render/RenderTestSupport.h"
#include "platform/render/Screenshot.h"

using namespace engine;
using namespace render_test;

namespace {

std::string TempPath(const std::string& name) {
    return (std::filesystem::path(::testing::TempDir()) / name).string();
}

TEST(Screenshot, WritesAPngOfTheGivenSizeAndReplacesAnOldOne) {
    const std::string path = TempPath("screenshot_unit.png");
    std::vector<uint8_t> pixels(9 * 16 * 4, 200);
    std::string error;
    ASSERT_TRUE(Screenshot::WritePng(path, 9, 16, pixels, error)) << error;
    // Growing the vector keeps the first 576 bytes at 200 and fills just the added ones with 10;
    // the test looks at the size, not the colours.
    pixels.resize(18 * 32 * 4, 10);
    ASSERT_TRUE(Screenshot::WritePng(path, 18, 32, pixels, error)) << error;
    const PngSize size = ReadPngSize(path);
    ASSERT_TRUE(size.valid);
    EXPECT_EQ(size.width, 18u);
    EXPECT_EQ(size.height, 32u);
    EXPECT_FALSE(std::filesystem::exists(path + ".part"));
}

TEST(Screenshot, FailuresNameThePathAndLeaveNoFileBehind) {
    std::vector<uint8_t> pixels(4 * 4 * 4, 0);
    std::string error;
    EXPECT_FALSE(Screenshot::WritePng("/nonexistent-folder/a.png", 4, 4, pixels, error));
    EXPECT_NE(error.find("/nonexistent-folder/a.png"), std::string::npos) << error;

    const std::string path = TempPath("screenshot_short.png");
    // A file left by an earlier run would make the existence check below fail.
    std::filesystem::remove(path);
    error.clear();
    // 5 x 4 pixels need 80 bytes and the buffer holds 64.
    EXPECT_FALSE(Screenshot::WritePng(path, 5, 4, pixels, error)) << "too few bytes for 5x4";
    EXPECT_NE(error.find("5x4"), std::string::npos) << error;
    EXPECT_FALSE(std::filesystem::exists(path));

    // A folder where the file should go cannot be replaced by it.
    const std::string folder = TempPath("screenshot_is_a_folder.png");
    std::filesystem::create_directories(folder);
    EXPECT_FALSE(Screenshot::WritePng(folder, 4, 4, pixels, error));
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    EXPECT_FALSE(std::filesystem::exists(folder + ".part"));
}

// A file that cannot be opened reads as an empty string, so assert that both files were written
// before comparing them.
std::string FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(Screenshot, CaptureCropsToTheAreaAndIsOpaque) {
    std::string error;
    auto device = SdlRenderDevice::CreateOffscreen(40, 20, error);
    ASSERT_TRUE(device) << error;
    // The clear colour has zero alpha, so the capture has to set alpha itself to match the opaque
    // reference.
    device->BeginFrame(Color(0, 0, 0, 0));
    device->FillRect({12, 2, 3, 5}, Color(1, 0, 0, 1));   // inside the area
    // This fill ends at column 9 and the captured area starts at column 10, so a crop one column
    // too far left would show green.
    device->FillRect({0, 0, 10, 20}, Color(0, 1, 0, 1));  // left of it
    const std::string path = TempPath("screenshot_crop.png");
    ASSERT_TRUE(Screenshot::Capture(*device, {10, 0, 9, 16}, path, error)) << error;
    const PngSize size = ReadPngSize(path);
    EXPECT_EQ(size.width, 9u);
    EXPECT_EQ(size.height, 16u);
    // The same pixels given whole encode to the same file: the area's rows
    // were read from their place in the frame, and made opaque.
    std::vector<uint8_t> expected(9 * 16 * 4, 0);
    for (size_t i = 3; i < expected.size(); i += 4) expected[i] = 255;
    // The red rectangle starts at x = 12, which is column 2 of an area starting at 10. It covers
    // columns 2 to 4 and rows 2 to 6, and just the red byte needs setting.
    for (int y = 2; y < 7; ++y)
        for (int x = 2; x < 5; ++x) expected[static_cast<size_t>(y * 9 + x) * 4] = 255;
    const std::string reference = TempPath("screenshot_crop_expected.png");
    ASSERT_TRUE(Screenshot::WritePng(reference, 9, 16, expected, error)) << error;
    EXPECT_EQ(FileBytes(path), FileBytes(reference));
    // The frame is still there afterwards, colours unchanged.
    const std::string again = TempPath("screenshot_crop_again.png");
    ASSERT_TRUE(Screenshot::Capture(*device, {10, 0, 9, 16}, again, error)) << error;
    EXPECT_EQ(FileBytes(again), FileBytes(reference));
    // An area reaching past the target is clamped to it.
    ASSERT_TRUE(Screenshot::Capture(*device, {30, 10, 50, 50}, path, error)) << error;
    // From (30, 10) a 40 x 20 target has 10 columns and 10 rows left.
    EXPECT_EQ(ReadPngSize(path).width, 10u);
    EXPECT_EQ(ReadPngSize(path).height, 10u);
}

}  // namespace
