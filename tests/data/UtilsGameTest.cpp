/*
 * Pins down how progress is stored and read back: key spelling, defaults, ranges, damaged values
 * and the booking of wins. The fixture tests run on an in-memory store handed to UtilsGame, whose
 * configuration is static, as are the UserEmpty counters that a win changes along with the store.
 * Both therefore have to be set up before a test and the store detached after it. The kill test
 * works on a database file instead: a child process books wins until it is killed, and the parent
 * reopens the file and checks that the totals agree.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <functional>
#include <random>

#include "data/UserEmpty.h"
#include "data/UtilsGame.h"
#include "platform/store/MemoryPreferenceStore.h"
#include "platform/store/SqlitePreferenceStore.h"
#include "platform/store/StoreTestSupport.h"

using namespace kelvadi;
using Skin = UserEmpty::TYPE_INAPP;

namespace {

struct UtilsGameTest : ::testing::Test {
    engine::MemoryPreferenceStore store;
    // The counters outlive a test, so a fresh store alone would leave them with the previous
    // test's values.
    void SetUp() override {
        UtilsGame::Configure(&store, "com.kelvadi.test");
        UserEmpty::ResetToInitialValues();
    }
    // Runs before store is destroyed, so UtilsGame does not keep a pointer to a dead object.
    void TearDown() override { UtilsGame::Configure(nullptr, ""); }
};

}  // namespace

TEST_F(UtilsGameTest, AFreshInstallationReadsTheDefaults) {
    EXPECT_EQ(UtilsGame::getHint(), 1);
    EXPECT_EQ(UtilsGame::getSkip(), 1);
    EXPECT_EQ(UtilsGame::getUserPoint(), 0);
    EXPECT_EQ(UtilsGame::getUserStar(), 0);
    EXPECT_EQ(UtilsGame::GetLevelAllUnlocked(), 1);
    EXPECT_EQ(UtilsGame::GetStarForLevel(17), 0);
    EXPECT_FALSE(UtilsGame::IsCheckedBonusLevel(20));
    EXPECT_EQ(UtilsGame::getWheelSpin(), 0);
    EXPECT_EQ(UtilsGame::getDateNow(), 0);
    EXPECT_FALSE(UtilsGame::IsInstall());
    EXPECT_FALSE(UtilsGame::IsRate());
    EXPECT_EQ(UtilsGame::GetSelectedSKILL(), Skin::BALL00);
    // The counters must agree with the getters when they are loaded from an empty store.
    UserEmpty::InitLoadLevel();
    EXPECT_EQ(UserEmpty::Hint, 1);
    EXPECT_EQ(UserEmpty::Skip, 1);
}

// The spelling differs from key to key: an underscore stands on both sides of the star level's
// number, none before the bonus level's, and the selected skin's key carries no application id.
// Changing any of them would orphan progress already saved.
TEST_F(UtilsGameTest, KeysAreComposedExactlyAndEverySetterFlushes) {
    UtilsGame::SetStarForLevel(7, 3);
    UtilsGame::setCheckedBonusLevel(20);
    // setHint takes no argument but stores this counter, so the counter is assigned first.
    UserEmpty::Hint = 4;
    UtilsGame::setHint();
    UtilsGame::setDateNow(45);
    UtilsGame::setSelectedItemSKILL(Skin::BALL04);
    EXPECT_EQ(store.GetInt("ZUNA_BONUCE_STAR_LEVEL_7_com.kelvadi.test"), 3);
    EXPECT_EQ(store.GetInt("ZUNA_BONUCE_BONUS_LEVEL20_com.kelvadi.test"), 1);
    EXPECT_EQ(store.GetInt("ZUNA_BONUCE_HINTcom.kelvadi.test"), 4);
    EXPECT_EQ(store.GetInt("ZUNA_BONUCED_DATE_NOWcom.kelvadi.test"), 45);
    EXPECT_EQ(store.GetString("ZUNA_BONUCE_BUY_ITEM_SELECTED_SKILL"), "BALL04");
    // Five setter calls, one flush each; assigning UserEmpty::Hint writes nothing by itself.
    EXPECT_EQ(store.GetFlushCount(), 5);
}

TEST_F(UtilsGameTest, FlagsAreTrueOnlyForOne) {
    // A nonzero value other than 1 must still read as false.
    store.SetInt(UtilsGame::PlainKey("ZUNA_BONUCE_TRY_FREE_RATE"), 2);
    EXPECT_FALSE(UtilsGame::IsRate());
    UtilsGame::setRate();
    EXPECT_TRUE(UtilsGame::IsRate());
}

TEST_F(UtilsGameTest, SkinNamesReadInAnyCaseAndUnknownOnesAreTheFirstSkin) {
    // BALL12 lies just past the highest name accepted here, and falls back to BALL00 like any
    // unknown text.
    const std::pair<const char*, Skin> cases[] = {
        {"ball10", Skin::BALL10}, {"Ball03", Skin::BALL03}, {"BALL11", Skin::BALL11},
        {"NULL", Skin::BALL00},   {"BALL00", Skin::BALL00}, {"BALL12", Skin::BALL00},
        {"NODE", Skin::BALL00},   {"", Skin::BALL00},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(UtilsGame::ConvertStringtoType(text), expected) << text;
    store.SetString(UtilsGame::kSelectedSkillKey, "ball10");
    EXPECT_EQ(UtilsGame::GetSelectedSKILL(), Skin::BALL10);
}

TEST_F(UtilsGameTest, StarTotalCountsUnlockedLevelsOnly) {
    UtilsGame::SetStarForLevel(1, 3);
    UtilsGame::SetStarForLevel(2, 2);
    UtilsGame::SetStarForLevel(5, 3);  // beyond the unlocked level: not counted
    UtilsGame::SetLevelAllUnlocked(3);
    // 3 + 2 + 0 for levels 1 to 3; counting level 5 as well would give 8.
    EXPECT_EQ(UtilsGame::GetStarAllLevel(), 5);
}

TEST_F(UtilsGameTest, AWinKeepsTheBestResultPaysNewStarsOnceAndOpensTheNextLevel) {
    UtilsGame::SetLevelAllUnlocked(9);
    UtilsGame::ApplyWinResult(3, 2);
    // One flush comes from SetLevelAllUnlocked above, the other from the whole win.
    EXPECT_EQ(store.GetFlushCount(), 2) << "the win's four keys are one write";
    EXPECT_EQ(UtilsGame::GetStarForLevel(3), 2);
    EXPECT_EQ(UserEmpty::userPoint, 2);
    EXPECT_EQ(UserEmpty::UserStar, 2);
    UtilsGame::ApplyWinResult(3, 1);  // worse: nothing changes
    UtilsGame::ApplyWinResult(3, 2);  // equal: nothing is paid again
    EXPECT_EQ(UtilsGame::GetStarForLevel(3), 2);
    EXPECT_EQ(UserEmpty::userPoint, 2);
    EXPECT_EQ(UserEmpty::UserStar, 2);
    // Only the improvement is paid: 3 stars against the stored 2 add 1, so the points go from 2 to
    // 3.
    UtilsGame::ApplyWinResult(3, 3);
    EXPECT_EQ(UserEmpty::userPoint, 3);
    EXPECT_EQ(UtilsGame::getUserStar(), 3);
    EXPECT_EQ(UtilsGame::GetLevelAllUnlocked(), 9) << "level 3 is below the unlocked level";
    // Level 9 is the highest unlocked one, so even a win without stars opens level 10.
    UtilsGame::ApplyWinResult(9, 0);
    EXPECT_EQ(UtilsGame::GetLevelAllUnlocked(), 10);
}

TEST_F(UtilsGameTest, AValueOfTheWrongKindReadsAsItsNumberOrIsKeptAsideBeforeAnyWrite) {
    const std::string unlocked = UtilsGame::PlainKey("ZUNA_BONUCE_UNLOCKED_LEVEL_");
    // Digits stored as text still count as a number. 251 is one past the last level and means that
    // all 250 are won.
    store.SetString(unlocked, "251");
    EXPECT_EQ(UtilsGame::GetLevelAllUnlocked(), 251);
    UtilsGame::ApplyWinResult(250, 3);
    EXPECT_EQ(UtilsGame::GetLevelAllUnlocked(), 251) << "250 levels of progress stay open";

    store.SetString(unlocked, "lots");
    EXPECT_EQ(UtilsGame::GetLevelAllUnlocked(), 1);
    EXPECT_EQ(store.GetString(unlocked + ".damaged"), "lots");
    // Taken after the first read, because that read is the one that writes the copy.
    const int flushes = store.GetFlushCount();
    EXPECT_EQ(UtilsGame::GetLevelAllUnlocked(), 1);
    EXPECT_EQ(store.GetFlushCount(), flushes) << "kept aside once, not at every read";
    // The damaged value counts as 1, so winning level 1 opens level 2 and writes a proper number
    // under the key; the copy has to survive that.
    UtilsGame::ApplyWinResult(1, 2);
    EXPECT_EQ(UtilsGame::GetLevelAllUnlocked(), 2);
    EXPECT_EQ(store.GetString(unlocked + ".damaged"), "lots");

    store.SetString(unlocked, "more");
    EXPECT_EQ(UtilsGame::GetLevelAllUnlocked(), 1);
    EXPECT_EQ(store.GetString(unlocked + ".damaged"), "lots") << "an earlier copy is not replaced";
    EXPECT_EQ(store.GetString(unlocked + ".damaged.2"), "more");

    const std::string skin(UtilsGame::kSelectedSkillKey);
    // The opposite mismatch: a number under a key that holds text.
    store.SetInt(skin, 4);
    EXPECT_EQ(UtilsGame::GetSelectedSKILL(), Skin::BALL00);
    EXPECT_EQ(store.GetInt(skin + ".damaged"), 4) << "a number is kept aside as a number";
    store.SetString(skin, "NULL");
    EXPECT_EQ(UtilsGame::GetSelectedSKILL(), Skin::BALL00);
    // The first copy above already took the .damaged name, so a wrongly made second one would
    // appear under .damaged.2.
    EXPECT_FALSE(store.HasKey(skin + ".damaged.2")) << "a name that is no skin is no damage";
}

TEST_F(UtilsGameTest, StoredValuesReadWithinTheirRanges) {
    // The stored number goes in through the store directly, past the setters, so that only the
    // getter's own limits are tested. Cases may reuse a key, since each one overwrites it before
    // reading.
    struct Case {
        std::string key;
        int stored;
        std::function<int()> read;
        int expected;
    };
    const int cap = UtilsGame::kCounterCap;
    const Case cases[] = {
        {UtilsGame::LevelKey("ZUNA_BONUCE_STAR_LEVEL_", 3), INT_MIN,
         [] { return UtilsGame::GetStarForLevel(3); }, 0},
        {UtilsGame::LevelKey("ZUNA_BONUCE_STAR_LEVEL_", 4), 7,
         [] { return UtilsGame::GetStarForLevel(4); }, 3},
        {UtilsGame::PlainKey("ZUNA_BONUCE_UNLOCKED_LEVEL_"), INT_MAX,
         UtilsGame::GetLevelAllUnlocked, 251},
        {UtilsGame::PlainKey("ZUNA_BONUCE_UNLOCKED_LEVEL_"), 0, UtilsGame::GetLevelAllUnlocked, 1},
        {UtilsGame::PlainKey("ZUNA_BONUCE_USERPOINT"), INT_MAX, UtilsGame::getUserPoint, cap},
        {UtilsGame::PlainKey("ZUNA_BONUCE_USERPOINT"), -5, UtilsGame::getUserPoint, 0},
        {UtilsGame::PlainKey("ZUNA_BONUCE_USER_STAR"), INT_MAX, UtilsGame::getUserStar, 750},
        {UtilsGame::PlainKey("ZUNA_BONUCE_HINT"), -1, UtilsGame::getHint, 0},
        {UtilsGame::PlainKey("ZUNA_BONUCE_SKIP"), INT_MAX, UtilsGame::getSkip, cap},
        {UtilsGame::PlainKey("ZUNA_BONUCE_WHEEL"), INT_MIN, UtilsGame::getWheelSpin, 0},
        {UtilsGame::PlainKey("ZUNA_BONUCED_DATE_NOW"), 400, UtilsGame::getDateNow, 366},
    };
    for (const Case& c : cases) {
        store.SetInt(c.key, c.stored);
        EXPECT_EQ(c.read(), c.expected) << c.key << " = " << c.stored;
        EXPECT_EQ(store.GetInt(c.key), c.stored) << "reading does not change the stored value";
    }
}

TEST_F(UtilsGameTest, TheBookkeepingCannotOverflowNorBookAnImpossibleWin) {
    // Each level's stars read as at most 3 however large the stored number is. Level 4 then gets
    // INT_MIN, which reads as 0, leaving 249 levels with 3 stars.
    for (int level = 1; level <= 250; ++level)
        store.SetInt(UtilsGame::LevelKey("ZUNA_BONUCE_STAR_LEVEL_", level), INT_MAX);
    store.SetInt(UtilsGame::LevelKey("ZUNA_BONUCE_STAR_LEVEL_", 4), INT_MIN);
    store.SetInt(UtilsGame::PlainKey("ZUNA_BONUCE_UNLOCKED_LEVEL_"), INT_MAX);
    EXPECT_EQ(UtilsGame::GetStarAllLevel(), 249 * 3);

    // Level 4 reads as 0 stars, so this win pays 3 on top of INT_MAX, where a plain int addition
    // would overflow.
    UserEmpty::userPoint = INT_MAX;
    UserEmpty::UserStar = INT_MAX;
    UtilsGame::ApplyWinResult(4, 3);
    EXPECT_EQ(UserEmpty::userPoint, UtilsGame::kCounterCap);
    EXPECT_EQ(UserEmpty::UserStar, 750);
    EXPECT_EQ(UtilsGame::GetStarForLevel(4), 3);

    // A negative counter is brought back to 0 even by a win that pays nothing.
    UserEmpty::userPoint = INT_MIN;
    UtilsGame::ApplyWinResult(5, INT_MIN);  // no stars: nothing gained
    EXPECT_EQ(UserEmpty::userPoint, 0);

    const int flushes = store.GetFlushCount();
    // 0 and 251 are the nearest numbers outside the levels 1 to 250.
    for (const int level : {0, -3, 251, INT_MAX, INT_MIN}) UtilsGame::ApplyWinResult(level, 3);
    EXPECT_EQ(store.GetFlushCount(), flushes) << "a level that does not exist books nothing";
}

// A win killed at any moment is booked whole or not at all: the points, the
// level's stars, the star total and the unlocked level always agree.
TEST(UtilsGameKill, AWinIsNeverHalfBooked) {
    namespace fs = std::filesystem;
    // Shared by all rounds, so each child goes on from the progress its predecessors left in the
    // file.
    storetest::TempFolder folder;
    const fs::path file = folder / "prefs.db";
    const std::string id = "com.kelvadi.kill";
    // Depends on the level alone, so the parent can work out what the child must have booked:
    // levels 1, 2 and 3 give 2, 3 and 1 stars.
    auto starsWon = [](int level) { return 1 + level % 3; };
    // The fixed seed repeats the same delays, each under 15 ms, though where in a win the kill
    // lands still depends on timing.
    std::mt19937 random(25122026);
    for (int round = 0; round < 12; ++round) {
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        // Output still buffered would be copied into the child and could be printed twice.
        std::fflush(nullptr);
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(ready[0]);
            // Opened after the fork, because an SQLite connection must not be carried into a child
            // process.
            auto store = engine::SqlitePreferenceStore::Open(file);
            // _exit skips the exit handlers and buffers inherited from the test process.
            if (!store) ::_exit(2);
            UtilsGame::Configure(store.get(), id);
            UserEmpty::InitLoadLevel();
            const char go = 1;
            // Sent once the store is open and loaded, so the kill falls among the wins and not
            // during the opening.
            if (::write(ready[1], &go, 1) != 1) ::_exit(3);
            for (;;) {
                // Once 251 is reached the child keeps booking level 250 again, so it never runs
                // out of work.
                const int level = std::min(UtilsGame::GetLevelAllUnlocked(), 250);
                UtilsGame::ApplyWinResult(level, starsWon(level));
            }
        }
        ::close(ready[1]);
        char go = 0;
        // If the child exits early, read returns 0 instead of blocking, but only because the
        // parent has closed its own write end.
        ASSERT_EQ(::read(ready[0], &go, 1), 1) << "the child could not open the store";
        ::close(ready[0]);
        ::usleep(static_cast<useconds_t>(random() % 15000));
        ::kill(pid, SIGKILL);
        int status = 0;
        // Waits until the child is really gone before its file is opened again.
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        // A child that left through _exit was not killed while booking, so the round would prove
        // nothing.
        ASSERT_TRUE(WIFSIGNALED(status)) << "child ended with status " << status;

        auto store = engine::SqlitePreferenceStore::Open(file);
        ASSERT_TRUE(store);
        UtilsGame::Configure(store.get(), id);
        const int unlocked = UtilsGame::GetLevelAllUnlocked();
        int total = 0;
        // Every level below the unlocked one has been won. With 4 unlocked the total is 2 + 3 + 1
        // = 6, and both the stars and the points must equal it.
        for (int level = 1; level < unlocked; ++level) {
            ASSERT_EQ(UtilsGame::GetStarForLevel(level), starsWon(level)) << "level " << level;
            total += starsWon(level);
        }
        // Stars on the level just opened would mean that a win was stored without its unlock. At
        // 251 there is no such level to look at.
        if (unlocked <= 250) {
            EXPECT_EQ(UtilsGame::GetStarForLevel(unlocked), 0);
        }
        EXPECT_EQ(UtilsGame::getUserStar(), total) << "after round " << round;
        EXPECT_EQ(UtilsGame::getUserPoint(), total) << "after round " << round;
        // Detached before store closes at the end of the round.
        UtilsGame::Configure(nullptr, "");
    }
}

TEST(UtilsGameCounters, AnAdditionNeverGoesBelowZeroNorWraps) {
    constexpr int cap = UtilsGame::kCounterCap;
    struct Case {
        int counter, amount, expected;
    };
    // A negative counter counts as 0 before the addition, so -5 plus 1 gives 1, not 0. A sum below
    // zero stops at 0, and cap - 1 plus INT_MAX stops at the cap instead of wrapping.
    for (const Case& c : {Case{0, 1, 1}, Case{-5, 1, 1}, Case{3, -10, 0}, Case{cap, 1, cap},
                          Case{INT_MAX, 2, cap}, Case{cap - 1, INT_MAX, cap}})
        EXPECT_EQ(UtilsGame::CounterPlus(c.counter, c.amount), c.expected)
            << c.counter << " + " << c.amount;
}
