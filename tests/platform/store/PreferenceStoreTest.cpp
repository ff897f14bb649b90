// Behaviour every preference store shares, run against each backend; a store
// that persists is reopened and checked again.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>

#include "platform/store/MemoryPreferenceStore.h"
#include "platform/store/PreferenceStore.h"
#include "platform/store/SqlitePreferenceStore.h"
#include "platform/store/StoreTestSupport.h"

namespace {

using engine::MemoryPreferenceStore;
using engine::PreferenceStore;
using engine::SqlitePreferenceStore;
using storetest::TempFolder;

// One kind of store under test. The tests are written against PreferenceStore, so a new backend
// needs just a new entry in kBackends.
struct Backend {
    const char* name;
    // Opens the store kept at `file`; a store that does not persist ignores it.
    std::function<std::unique_ptr<PreferenceStore>(const std::filesystem::path& file)> open;
    // Decides whether a test goes on to close the store, open it again and repeat its checks.
    bool persists;
};

const Backend kBackends[] = {
    {"Memory", [](const auto&) { return std::make_unique<MemoryPreferenceStore>(); }, false},
    {"Sqlite",
     [](const auto& file) -> std::unique_ptr<PreferenceStore> {
         // A failed open is reported here with its reason, yet null is still returned, so the
         // tests assert the pointer before using it.
         std::string error;
         auto store = SqlitePreferenceStore::Open(file, &error);
         EXPECT_TRUE(store) << error;
         return store;
     },
     true},
};

// The folder belongs to one test, so tests share no values, while a second Open() in the same test
// finds the file the first one left.
class PreferenceStoreRoundTrip : public ::testing::TestWithParam<Backend> {
  protected:
    std::unique_ptr<PreferenceStore> Open() { return GetParam().open(m_folder / "prefs.db"); }
    TempFolder m_folder;
};

// As a key this must be plain data: pasted into an SQL statement, it would end the quoted text and
// drop the table.
const std::string kOddKey = "'); DROP TABLE prefs; --";
// Holds a two-byte UTF-8 letter and a zero byte. The explicit length is needed because building
// from the bare literal would stop at the zero.
const std::string kOddText = std::string("caf\xc3\xa9 \0 tail", 11);

TEST_P(PreferenceStoreRoundTrip, KeepsValuesAndTheirKinds) {
    auto store = Open();
    ASSERT_TRUE(store);
    EXPECT_EQ(store->GetInt("coins"), 0);
    EXPECT_EQ(store->GetInt("coins", 7), 7);
    EXPECT_EQ(store->GetString("name", "none"), "none");
    EXPECT_FALSE(store->HasKey("coins"));

    store->SetInt("coins", 120);
    store->SetInt("lowest", INT_MIN);
    store->SetInt("highest", INT_MAX);
    store->SetString("name", "Ada");
    store->SetString(kOddKey, kOddText);
    store->SetString("empty", "");
    // Deleting a key that was set and one that never was must both end with the key absent, and
    // neither may make the Flush fail.
    store->SetInt("gone", 1);
    store->DeleteKey("gone");
    store->DeleteKey("never-set");
    store->SetString("kind-changes", "text");
    store->SetInt("kind-changes", 3);
    ASSERT_TRUE(store->Flush());

    // Takes the store as an argument so that the same checks run on the live store and on the
    // reopened one.
    auto check = [](const PreferenceStore& s) {
        EXPECT_EQ(s.GetInt("coins", -1), 120);
        EXPECT_EQ(s.GetInt("lowest"), INT_MIN);
        EXPECT_EQ(s.GetInt("highest"), INT_MAX);
        EXPECT_EQ(s.GetString("name"), "Ada");
        EXPECT_EQ(s.GetString(kOddKey), kOddText);
        EXPECT_TRUE(s.HasKey("empty"));
        EXPECT_EQ(s.GetString("empty", "default"), "");
        // The other kind reads as absent.
        EXPECT_EQ(s.GetString("coins", "default"), "default");
        // "Ada" is no decimal number, so the caller's default of -5 comes back.
        EXPECT_EQ(s.GetInt("name", -5), -5);
        EXPECT_EQ(s.GetInt("kind-changes"), 3);
        EXPECT_EQ(s.GetString("kind-changes", "default"), "default");
        EXPECT_FALSE(s.HasKey("gone"));
        EXPECT_FALSE(s.HasKey("never-set"));
    };
    check(*store);
    if (!GetParam().persists) return;
    // The first store is closed before the second opens, so the values checked next must have come
    // from the file.
    store.reset();
    store = Open();
    ASSERT_TRUE(store);
    check(*store);
}

TEST_P(PreferenceStoreRoundTrip, DeleteAllClearsEverythingSetBeforeIt) {
    auto store = Open();
    ASSERT_TRUE(store);
    store->SetInt("level", 12);
    store->SetString("skin", "gold");
    ASSERT_TRUE(store->Flush());
    store->DeleteAll();
    // Set after DeleteAll within the same flush: the clearing has to be applied first, or this
    // value would be lost with the old ones.
    store->SetInt("tutorial", 1);
    ASSERT_TRUE(store->Flush());

    auto check = [](const PreferenceStore& s) {
        EXPECT_FALSE(s.HasKey("level"));
        EXPECT_FALSE(s.HasKey("skin"));
        EXPECT_EQ(s.GetInt("tutorial"), 1);
    };
    check(*store);
    if (!GetParam().persists) return;
    store.reset();
    store = Open();
    ASSERT_TRUE(store);
    check(*store);
}

TEST_P(PreferenceStoreRoundTrip, ABatchIsWrittenWholeAtItsEndAndAThrowUndoesIt) {
    auto store = Open();
    ASSERT_TRUE(store);
    store->SetInt("points", 1);
    ASSERT_TRUE(store->Flush());

    // Takes points from 1 to 4 and adds stars and skin. Batch returns whether the group was saved.
    const bool saved = store->Batch([&] {
        store->SetInt("points", 4);
        EXPECT_EQ(store->GetInt("points"), 4) << "a change is readable inside its batch";
        // The inner Batch neither ends nor saves the outer group: InBatch() still holds after it,
        // and the skin set later belongs to the same group.
        EXPECT_TRUE(store->Batch([&] {  // joins the outer batch
            store->SetInt("stars", 3);
            store->Flush();
        }));
        EXPECT_TRUE(store->InBatch());
        store->SetString("skin", "gold");
    });
    EXPECT_TRUE(saved);
    EXPECT_FALSE(store->InBatch());

    // The throw must undo the whole group, including the inner batch that had already returned and
    // the DeleteAll. The values go back to those of the saved batch: points 4, stars 3, skin
    // "gold" and no level.
    EXPECT_THROW(store->Batch([&] {
        store->SetInt("points", 99);
        store->DeleteKey("stars");
        store->Batch([&] { store->SetInt("level", 7); });
        store->DeleteAll();
        throw std::runtime_error("interrupted");
    }),
                 std::runtime_error);

    auto check = [](const PreferenceStore& s) {
        EXPECT_EQ(s.GetInt("points"), 4);
        EXPECT_EQ(s.GetInt("stars"), 3);
        EXPECT_EQ(s.GetString("skin"), "gold");
        EXPECT_FALSE(s.HasKey("level"));
    };
    check(*store);
    ASSERT_TRUE(store->Flush());  // the undone group left nothing to write
    if (!GetParam().persists) return;
    store.reset();
    store = Open();
    ASSERT_TRUE(store);
    check(*store);
}

TEST_P(PreferenceStoreRoundTrip, ADecimalTextReadsAsItsNumber) {
    auto store = Open();
    ASSERT_TRUE(store);
    store->SetString("level", "251");
    store->SetString("name", "Ada");
    // FindInt tells a missing or non-numeric value (no result) from a real number, where GetInt
    // hides the difference behind its default.
    EXPECT_EQ(store->FindInt("level"), 251);
    EXPECT_EQ(store->GetInt("name", 5), 5);
    EXPECT_EQ(store->FindInt("name"), std::nullopt);
    EXPECT_EQ(store->FindInt("absent"), std::nullopt);
    EXPECT_EQ(store->GetString("level"), "251") << "the text itself stays as it was";
}

// The backend's name becomes part of the test name, so it must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Backends, PreferenceStoreRoundTrip, ::testing::ValuesIn(kBackends),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(PreferenceStore, OnlyAnExactDecimalTextIsAnInt) {
    // The whole text must be the number: a plus sign, spaces, a fraction or trailing letters give
    // no value. 2147483648 is one past INT_MAX and is refused rather than wrapped round to a
    // negative number.
    const std::pair<const char*, std::optional<int>> cases[] = {
        {"251", 251},
        {"-3", -3},
        {"0", 0},
        {"2147483647", INT_MAX},
        {"-2147483648", INT_MIN},
        {"2147483648", std::nullopt},
        {"", std::nullopt},
        {"-", std::nullopt},
        {"+4", std::nullopt},
        {" 7", std::nullopt},
        {"7 ", std::nullopt},
        {"2.5", std::nullopt},
        {"12abc", std::nullopt},
        {"0x10", std::nullopt},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(PreferenceStore::ParseDecimalInt(text), expected) << "'" << text << "'";
}

TEST(MemoryPreferenceStore, ABatchFlushesOnceAndAFailedOneKeepsItsChangesForTheNextFlush) {
    MemoryPreferenceStore store;
    // The two inner flushes are put off to the end of the batch, so the count is 1 and not 2 or 3.
    EXPECT_TRUE(store.Batch([&] {
        store.SetInt("a", 1);
        store.Flush();
        store.SetInt("b", 2);
        store.Flush();
    }));
    EXPECT_EQ(store.GetFlushCount(), 1);

    store.SetFlushFails(true);
    // A failed flush is not a throw: Batch returns false, but c stays 3 in memory and is not
    // rolled back.
    EXPECT_FALSE(store.Batch([&] { store.SetInt("c", 3); }));
    EXPECT_EQ(store.GetInt("c"), 3);
    store.SetFlushFails(false);
    EXPECT_TRUE(store.Flush());
}

TEST(MemoryPreferenceStore, FlushFailsWhenToldAndKeepsTheValues) {
    MemoryPreferenceStore store;
    store.SetInt("level", 3);
    store.SetFlushFails(true);
    EXPECT_FALSE(store.Flush());
    EXPECT_EQ(store.GetInt("level"), 3);
    store.SetFlushFails(false);
    EXPECT_TRUE(store.Flush());
    // Of the two flushes one failed, and it is not counted.
    EXPECT_EQ(store.GetFlushCount(), 1);
}

}  // namespace
