// Start-up: the loading bar, the hub's first level, and the single
// instances that survive scene loads.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "frontend/LoadManager.h"
#include "helpers/GameHarness.h"
#include "platform/ui/Slider.h"

using namespace testing_helpers;
using namespace kelvadi;

namespace {

// Only root objects are searched, and those already waiting to be destroyed are skipped, because
// the engine can still list a discarded level for a while. Tests compare the whole vector, so a
// second live level fails them just as a missing one does.
std::vector<std::string> LevelObjects(const engine::Engine& e) {
    std::vector<std::string> names;
    for (const auto& root : e.roots())
        if (root->name().rfind("Level_", 0) == 0 && !root->IsDestroyPending())
            names.push_back(root->name());
    return names;
}

// The shipped levels, numbered 1..N without gaps.
int ShippedLevelCount() {
    // Counting stops at the first missing file: with levels 1, 2 and 4 on disk the result is 2,
    // and without level 1 it is 0.
    int n = 0;
    while (std::filesystem::exists(std::string(KELVADI_ASSET_DIR) + "/Levels/Level_" +
                                   std::to_string(n + 1) + ".json"))
        ++n;
    return n;
}

}  // namespace

TEST(StartUp, TheHubDiscardsTheLevelLoadedAtWakeAndStartsTheChosenOne) {
    // With no warm-up frames, the first check sees the scene as it woke, before the hub has
    // swapped the level.
    GameHarness game({.playLevel = 5, .warmUpFrames = 0});
    // The play controller woke with the scene and loaded level 1 by itself.
    EXPECT_EQ(LevelObjects(game.engine()), std::vector<std::string>{"Level_1(Clone)"});

    game.RunFrames(2);
    EXPECT_EQ(LevelObjects(game.engine()), std::vector<std::string>{"Level_5(Clone)"});
    EXPECT_EQ(UserEmpty::levelSelect, 5);
    ASSERT_NE(game.loadedBall(), nullptr);
    EXPECT_EQ(game.ActiveBalls(), 1) << "only the chosen level's ball is out of the pool";
    EXPECT_EQ(game.gm()->myStateGame, StateGame::Start);
}

TEST(StartUp, TheFirstLossAfterAColdStartIsALoss) {
    // A stray ball of the discarded level would count as a ball in play and
    // hold the verdict back for ever.
    GameHarness game({.playLevel = 7, .levelJson = LevelJson({.numberBall = 1})});
    LevelInfor::SetNumberObject(1);
    game.ShootToward({0, -1});
    // The limit of 180 frames is three seconds at 60 frames a second. If a stray ball held the
    // verdict back, the state would stay at Start and the test would stop here.
    ASSERT_TRUE(game.RunUntil([&] { return game.gm()->myStateGame != StateGame::Start; }, 180));
    EXPECT_EQ(game.gm()->myStateGame, StateGame::Lose);
    EXPECT_EQ(game.PlayCount(SoundManager::LOSE), 1);
    EXPECT_EQ(game.ScreenShown(), "lose");
}

TEST(StartUp, TheLoadingBarTakesSixToTwentyStepsOfAQuarterSecondBeforeMain) {
    constexpr double kFrame = engine::HeadlessDriver::kFrameTime;
    for (uint64_t seed = 1; seed <= 24; ++seed) {
        SCOPED_TRACE(seed);
        engine::Engine e;
        e.SetScreenSize(540, 960);
        double mainRequestedAt = -1;
        e.RegisterScene("Loading", [](engine::Engine& en) { BuildLoadingScene(en); });
        e.RegisterScene("Main", [&](engine::Engine& en) { mainRequestedAt = en.time().time; });
        // Seeding comes before the scene load, so whatever the loader draws is repeatable and a
        // failing seed can be run again.
        engine::Random::InitState(seed);
        e.LoadScene("Loading");
        const auto* loader = e.FindObjectOfType<LoadManager>();
        ASSERT_NE(loader, nullptr);
        ASSERT_NE(loader->loadingSlider, nullptr);

        std::vector<float> steps;
        float last = 0;
        for (int frame = 0; frame < 400 && mainRequestedAt < 0; ++frame) {
            e.RunFrame(kFrame);
            // The time is tested first because the frame just run may have loaded Main, and the
            // loader may have gone with its scene. Its fields must not be read after that.
            if (mainRequestedAt < 0 && loader->loading != last) {
                steps.push_back(loader->loading - last);
                last = loader->loading;
                // The counter can pass 100, for example 99 + 19 = 118, while the slider stays at
                // 100.
                EXPECT_FLOAT_EQ(loader->loadingSlider->value(), std::min(last, 100.0f));
            }
        }
        ASSERT_GE(mainRequestedAt, 0) << "Main was never loaded";
        // The bounds follow from the step sizes checked below: at 19 a step, five steps reach only
        // 95, so six are needed; at 5 a step, twenty reach exactly 100.
        EXPECT_GE(steps.size(), 6u);
        EXPECT_LE(steps.size(), 20u);
        for (float step : steps) {
            EXPECT_GE(step, 5);
            EXPECT_LE(step, 19);
        }
        EXPECT_GE(last, 100);
        EXPECT_LT(last - steps.back(), 100) << "the bar stops at the first value of 100 or more";
        // A quarter second per step (a routine wakes at the first frame at
        // or after its time, so at most a frame later); Main a quarter
        // second after the last.
        const double n = static_cast<double>(steps.size());
        // The first step comes without a wait, so n steps and the pause after the last make n
        // quarter seconds. Eight steps put Main at 2.0 seconds or up to eight frames later.
        EXPECT_GE(mainRequestedAt, 0.25 * n - 1e-9);
        EXPECT_LE(mainRequestedAt, 0.25 * n + n * kFrame + 1e-9);
        // Six steps, the fewest possible, take 6 * 0.25 = 1.5 seconds.
        EXPECT_GE(mainRequestedAt, 1.5 - 1e-9);
    }
}

TEST(StartUp, TheLoadingSceneLeadsIntoAPlayableMainScene) {
    GameHarness game({.playLevel = 2, .firstScene = "Loading", .warmUpFrames = 0});
    EXPECT_EQ(game.engine().activeSceneName(), "Loading");
    // Twenty steps of a quarter second are 5 seconds, or 300 frames; ten more allow for late
    // wake-ups.
    ASSERT_TRUE(
        game.RunUntil([&] { return game.engine().activeSceneName() == "Main"; }, 5 * 60 + 10));
    game.RunFrames(2);
    EXPECT_EQ(LevelObjects(game.engine()), std::vector<std::string>{"Level_2(Clone)"});
    EXPECT_NE(game.loadedBall(), nullptr);
    EXPECT_EQ(game.HudLevel(), "02");
}

TEST(StartUp, TheFirstRootAndSoundManagerWinAndACopyLeavesTheStoreAlone) {
    GameHarness game({.playLevel = 5});
    RootManager* root = game.root();
    SoundManager* sound = game.sound();
    ASSERT_NE(root, nullptr);
    ASSERT_NE(sound, nullptr);
    // Both stored values differ from the 1 that a cleared player gets, so a wipe by the second
    // root would show.
    game.store().SetInt(UtilsGame::PlainKey("ZUNA_BONUCE_HINT"), 6);
    UtilsGame::SetLevelAllUnlocked(9);

    // Main loads again, its root set to wipe the store.
    MainSceneOptions again = game.MainOptions();
    again.isClearPlayer = true;
    // The changed options must be registered before the load, since the load is what builds the
    // scene from them.
    game.RegisterMainScene(again);
    game.engine().LoadScene("Main");
    game.RunFrames(2);

    EXPECT_EQ(game.root(), root);
    EXPECT_EQ(game.sound(), sound);
    // Equal pointers alone would not show that the copies are gone, so the instances are counted
    // as well.
    std::vector<RootManager*> roots;
    game.engine().FindObjectsOfType(roots, true);
    EXPECT_EQ(roots.size(), 1u) << "the copy destroyed itself";
    std::vector<SoundManager*> sounds;
    game.engine().FindObjectsOfType(sounds, true);
    EXPECT_EQ(sounds.size(), 1u);
    EXPECT_EQ(UtilsGame::getHint(), 6) << "a copy of the root must not clear the player";
    EXPECT_EQ(UtilsGame::GetLevelAllUnlocked(), 9);
    // The survivors still serve the new scene.
    EXPECT_FALSE(root->skillData.DataEmpties.empty());
    ASSERT_NE(game.loadedBall(), nullptr);
    game.ShootToward({0, 1});
    EXPECT_EQ(game.PlayCount(SoundManager::SHOT), 1);
}

TEST(StartUp, ClearPlayerStartsAPlayerWithProgressAfresh) {
    const std::filesystem::path file = TempPath("clear-player", ".db");
    const engine::MemoryPreferenceStore::Entries progress = {
        {"ZUNA_BONUCE_HINTcom.kelvadi.game", 5},
        {"ZUNA_BONUCE_SKIPcom.kelvadi.game", 4},
        {"ZUNA_BONUCE_UNLOCKED_LEVEL_com.kelvadi.game", 9},
        {"ZUNA_BONUCE_STAR_LEVEL_2_com.kelvadi.game", 3},
        {"ZUNA_BONUCE_BUY_ITEM_SELECTED_SKILL", std::string("BALL04")},
    };
    struct Case {
        bool clear;
        int hints, skips, unlocked, starsOfLevel2;
        UserEmpty::TYPE_INAPP skin;
    };
    // Both cases use the same file. The plain start shows that the progress is really read, so the
    // low values in the second case come from the clearing and not from entries that never
    // arrived.
    for (const Case c : {Case{false, 5, 4, 9, 3, UserEmpty::TYPE_INAPP::BALL04},
                         Case{true, 1, 1, 1, 0, UserEmpty::TYPE_INAPP::BALL00}}) {
        SCOPED_TRACE(c.clear ? "isClearPlayer" : "plain start");
        {
            // The inner block ends the game before the file is opened again, so the check below
            // reads what was stored rather than what the running game holds.
            GameHarness game({.playLevel = 1,
                              .isClearPlayer = c.clear,
                              .storeEntries = progress,
                              .sqliteFile = file});
            EXPECT_EQ(game.appId(), "com.kelvadi.game");
            EXPECT_EQ(UserEmpty::Hint, c.hints);
            EXPECT_EQ(UserEmpty::Skip, c.skips);
            EXPECT_EQ(UserEmpty::type, c.skin);
            EXPECT_EQ(UtilsGame::GetLevelAllUnlocked(), c.unlocked);
            EXPECT_EQ(UtilsGame::GetStarForLevel(2), c.starsOfLevel2);
        }
        // What the file keeps for the next run.
        auto reopened = engine::SqlitePreferenceStore::Open(file);
        ASSERT_NE(reopened, nullptr);
        // The fallback of 1 equals the cleared value, so a removed key and a stored 1 both pass
        // after clearing, while the plain start needs a stored 9.
        EXPECT_EQ(reopened->GetInt("ZUNA_BONUCE_UNLOCKED_LEVEL_com.kelvadi.game", 1), c.unlocked);
    }
}

TEST(StartUp, AReturningPlayerHasTheHighestUnlockedLevelThatExistsSelected) {
    // The count is taken from the asset folder, so adding levels does not change the expectations.
    const int kShippedLevels = ShippedLevelCount();
    const std::string unlockedKey = "ZUNA_BONUCE_UNLOCKED_LEVEL_com.kelvadi.game";
    struct Case {
        const char* name;
        std::optional<int> unlocked;  // none: a new player
        bool highest;                 // false: --play 2
        bool clear;
        int plays;
    };
    // The third row asks for more levels than exist: 40 shipped gives 55, and 250 shipped gives
    // min(265, 251) = 251, still one too many. Counts below the range select level 1 and counts
    // above it select the last shipped level.
    const Case cases[] = {
        {"a new player", std::nullopt, true, false, 1},
        {"nine levels open", 9, true, false, 9},
        {"more open than shipped", std::min(kShippedLevels + 15, 251), true, false, kShippedLevels},
        {"a damaged count", -7, true, false, 1},
        {"beyond the last level", 100000, true, false, kShippedLevels},
        {"--play still wins", 9, false, false, 2},
        {"a cleared player", 9, true, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::MemoryPreferenceStore::Entries progress;
        // A new player has no entry at all, which is a different case from a stored zero.
        if (c.unlocked) progress[unlockedKey] = *c.unlocked;
        // The play level is 2 in every row, yet rows without --play expect other numbers, so a
        // play level that leaked through would be noticed.
        GameHarness game({.playLevel = 2,
                          .withoutPlay = c.highest,
                          .isClearPlayer = c.clear,
                          .storeEntries = progress});
        EXPECT_EQ(UserEmpty::levelSelect, c.plays);
        if (c.highest) {
            // Without --play: the home screen, the level selected for its Play.
            EXPECT_EQ(game.ScreenShown(), "home");
            EXPECT_FALSE(game.hasLevel());
            EXPECT_EQ(game.home()->txt_level->text, HomeManager::TwoDigits(c.plays) + "/250");
            continue;
        }
        // With --play the level is loaded at once, so the HUD and the ball are checked instead of
        // the home screen.
        EXPECT_EQ(game.HudLevel(), HomeManager::TwoDigits(c.plays));
        EXPECT_TRUE(game.hasLevel());
        EXPECT_NE(game.loadedBall(), nullptr);
    }
}
