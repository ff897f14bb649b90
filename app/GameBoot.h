#pragma once
// One game, set up the way every caller needs it and undone in reverse when
// it goes: the game's random numbers, the sound (clips and backend), the
// preference store and the player data over it, the engine with the game's
// scenes, and the first scene loaded. The game binary, the shot driver, the
// solver's workers, the tests and the benchmarks all start here, so each of
// them plays exactly what a player plays.
//
//   GameAssets assets(folder);  // GameAssetFolder::Find in a program
//   GameBootOptions options;
//   options.main.playLevel = 4;
//   GameBoot game(assets, std::move(options));
//   HeadlessDriver(game.engine()).Run(120);
//
// The game's single instances are process-wide: one GameBoot at a time per
// process. They are cleared when it is made and again when it goes.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/MainScene.h"
#include "platform/analytics/AnalyticsService.h"
#include "platform/audio/AudioBackend.h"
#include "platform/gameservices/GameServices.h"
#include "platform/notify/LocalNotifications.h"
#include "platform/share/SocialSharing.h"
#include "platform/store/MemoryPreferenceStore.h"
#include "platform/store/PreferenceStore.h"

namespace engine {
class Engine;
}

namespace kelvadi {

class GameAssets;
struct GameSettings;

struct GameBootOptions {
    // Seeds the game's random numbers; none leaves the generator as it is
    // (a player's fresh sequence).
    std::optional<uint64_t> seed = 1;
    // The sound backend; none: the silent one that records what played.
    std::unique_ptr<engine::AudioBackend> audio;
    // Opens the player's preferences once the settings are known; none (or
    // a null result): a store in memory, so nothing outlives the game.
    std::function<std::unique_ptr<engine::PreferenceStore>(const GameSettings&)> openStore;
    // Written into the store before the scenes are built (a player with
    // progress, an equipped skin, ...).
    engine::MemoryPreferenceStore::Entries storeEntries;
    // The root's switches and the level the hub starts.
    MainSceneOptions main;
    // The rewarded-video test mode; none: the settings' isRemoveAdsTest.
    std::optional<bool> isRemoveAdsTest;
    // A level file played as level `main.playLevel`.
    std::optional<std::filesystem::path> levelFile;
    // The engine's screen size before the first scene (a window driver sets
    // its own each frame); none leaves the engine's default.
    std::optional<std::pair<int, int>> screenSize;
    // Where analytics reports go; none: analytics is off for the game.
    std::shared_ptr<engine::AnalyticsService> analytics;
    // Sign-in and the leaderboard; none: nobody is ever signed in.
    std::shared_ptr<engine::GameServices> gameServices;
    // What shows the reminder; none: reminders are not available (logged).
    std::shared_ptr<engine::LocalNotifications> notifications;
    // The social-sharing service; none: sharing is not available (a share
    // fails with its message).
    std::shared_ptr<engine::SocialSharing> sharing;
    // "Main", "Loading" or "Gallery"; empty: no scene is loaded yet.
    std::string firstScene = "Main";
};

class GameBoot {
  public:
    GameBoot(GameAssets& assets, GameBootOptions options);
    ~GameBoot();
    GameBoot(const GameBoot&) = delete;
    GameBoot& operator=(const GameBoot&) = delete;

    engine::Engine& engine() { return *m_engine; }
    engine::PreferenceStore& store() { return *m_store; }
    GameAssets& assets() { return m_assets; }
    // The sound backend the game plays through.
    engine::AudioBackend& audio() { return *m_audioBackend; }
    const MainSceneOptions& mainOptions() const { return m_main; }

  private:
    GameAssets& m_assets;
    MainSceneOptions m_main;
    std::unique_ptr<engine::PreferenceStore> m_store;
    engine::AudioBackend* m_audioBackend = nullptr;
    std::unique_ptr<engine::Engine> m_engine;
};

}  // namespace kelvadi
