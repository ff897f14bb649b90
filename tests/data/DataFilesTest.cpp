// The data files beside the levels (settings, hint data, skin catalogue)
// report a bad file the way every loader does: the file, the path of the
// value and what is wrong, and no value.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "data/DataHint.h"
#include "data/GameSettings.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/Resources.h"
#include "rewards/SkillData.h"

namespace {

// Gives each test its own folder for bad files. The registry stays empty, which is enough for
// loading these data files.
struct DataFiles : ::testing::Test {
    // One folder per test: ctest runs the tests of this suite at once.
    std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) /
                                (std::string("kelvadi_data_files_") +
                                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
    engine::ComponentRegistry registry;
    // Clears what an earlier run left, since nothing removes the folder after a test.
    DataFiles() {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "Data");
    }
    // Subfolders have to exist already: the stream creates none, and a failed open is silent.
    void Write(const std::string& file, const std::string& text) {
        std::ofstream(dir / file) << text;
    }
};

// File and field must match exactly, the message only in part, and just the first error counts.
// The ASSERT leaves this helper, not the calling test.
void ExpectError(const engine::LoadErrors& errors, const engine::LoadError& expected) {
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors[0].file, expected.file);
    EXPECT_EQ(errors[0].field, expected.field);
    EXPECT_NE(errors[0].message.find(expected.message), std::string::npos) << errors[0];
}

TEST_F(DataFiles, EachBadFileIsRefusedWithTheFileTheFieldAndTheFault) {
    Write("settings.json", R"({"version": 1, "productName": "A", "productName": "B"})");
    // The fault is in the second record, index 1 in the reported path: its 1e-19 is positive but
    // under 0.01 s. The first record leaves timeStart out.
    Write(
        "Data/DataHint.json",
        R"({"version": 1, "hintEmpties": [{"ZRotote": [10]}, {"ZRotote": [5], "timeStart": 1e-19}]})");
    // Well-formed but empty: 0 records where 12 are expected.
    Write("Data/SkillData.json", R"({"version": 1, "DataEmpties": []})");
    engine::Resources resources(dir, registry);

    const auto settings = kelvadi::GameSettings::Load(resources);
    EXPECT_FALSE(settings);
    ExpectError(settings.errors(), {"settings.json", "/productName", "the key is given twice"});

    const auto hints = kelvadi::DataHint::Load(resources);
    EXPECT_FALSE(hints);
    ExpectError(hints.errors(),
                {"Data/DataHint.json", "/hintEmpties/1/timeStart", "at least 0.01 s"});

    const auto skins = kelvadi::SkillData::Load(resources);
    EXPECT_FALSE(skins);
    ExpectError(skins.errors(), {"Data/SkillData.json", "/DataEmpties", "expected 12 records"});
}

TEST_F(DataFiles, TheShippedFilesLoad) {
    engine::Resources resources(KELVADI_ASSET_DIR, registry);
    const auto settings = kelvadi::GameSettings::Load(resources);
    // The text after << is built only when the check fails, so errors()[0] is not read from an
    // empty list.
    EXPECT_TRUE(settings) << settings.errors()[0];
    const auto hints = kelvadi::DataHint::Load(resources);
    EXPECT_TRUE(hints) << hints.errors()[0];
    const auto skins = kelvadi::SkillData::Load(resources);
    EXPECT_TRUE(skins) << skins.errors()[0];
}

}  // namespace
