#pragma once
// Plays scripted shots on one level in this process, each on a freshly built
// game exactly as `kelvadi --headless --level-file F --shot A` builds it
// (same seed, same frame time, a fresh player), without starting a process
// per shot: the solver's and the benchmarks' way of playing many shots.
//
// The game's single instances are process-wide, so one session plays one
// shot at a time and no other game may run in the process meanwhile. Its
// shots share a game the session keeps between them (see reuseGame); it
// goes when the session does, or when any session makes another game.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/ShotDriver.h"
#include "data/DataHint.h"
#include "platform/core/Random.h"
#include "platform/store/MemoryPreferenceStore.h"

namespace kelvadi {

class GameAssets;
class GameBoot;

class ShotSession {
  public:
    // `levelFile` is played as level `level` (its hint record is that
    // level's), with the rest of the game's data from `assetFolder`. The
    // file is read when the first shot is played.
    ShotSession(std::filesystem::path levelFile, int level,
                const std::filesystem::path& assetFolder);
    // The same, with the hint data read from `hintFile` (empty: the game's).
    ShotSession(std::filesystem::path levelFile, int level,
                const std::filesystem::path& assetFolder, const std::filesystem::path& hintFile);
    // On assets shared with other sessions (their templates and data files
    // are read once for all): the level file is mapped into them whenever
    // this session builds a game.
    ShotSession(std::filesystem::path levelFile, int level, std::shared_ptr<GameAssets> assets);
    ~ShotSession();
    ShotSession(const ShotSession&) = delete;
    ShotSession& operator=(const ShotSession&) = delete;

    // One shot at `angle` with `pull` (the automatic pull of a skip, as the
    // shot driver plays it). Nothing on failure, with `error` saying why.
    // `onLevelLoaded` as in ShotRequest.
    std::optional<ShotResult> Play(float angle, float pull, std::string& error,
                                   const std::function<void(engine::Engine&)>& onLevelLoaded = {});
    // One shot at `angle` at full pull whose ball leaves `releaseAt` seconds
    // after the slingshot loaded it (ShotRequest::releaseAt).
    std::optional<ShotResult> PlayReleasedAt(float angle, float releaseAt, std::string& error);
    // The level played as a skip plays its hint, with `angle` in place of
    // the hint's angle: the whole skip flow on the first ball.
    std::optional<ShotResult> PlayAsSkip(float angle, std::string& error);
    // The level's own hint, played as a skip plays it (`kelvadi --hint`).
    std::optional<ShotResult> PlayHint(
        std::string& error, const std::function<void(engine::Engine&)>& onLevelLoaded = {});

    float timeLimit = 60;
    // Shots (aimed, skips and hints; not those given `onLevelLoaded`) are
    // played on one game kept between them and started again the way a
    // replay starts its level, with everything a fresh game would hold put
    // back; false: a fresh game for every shot.
    bool reuseGame = true;

  private:
    std::optional<ShotResult> PlayOne(std::optional<float> angle, float pull,
                                      std::optional<float> skipAngle, std::string& error,
                                      const std::function<void(engine::Engine&)>& onLevelLoaded,
                                      std::optional<float> releaseAt = std::nullopt);

    std::filesystem::path m_levelFile;
    int m_level;
    std::shared_ptr<GameAssets> m_assets;
    // The game aimed shots are played on, kept from one to the next.
    std::unique_ptr<GameBoot> m_kept;
    // What a fresh game holds once built, before its hub starts: the
    // random generator's state and the player's store.
    engine::Random::State m_keptRandom;
    engine::MemoryPreferenceStore::Entries m_keptStore;
    // The root's hint records as the fresh game read them; a skip edits
    // only this level's record (or adds records up to it).
    std::optional<std::vector<HintLevel>> m_keptHints;
    // The level started again on the kept game, as a fresh game starts it.
    bool RestartKept(std::string& error);
    // The session whose game is kept; its game goes before any other is made.
    static ShotSession* s_keeper;
    static void ReleaseKeptGame();
};

}  // namespace kelvadi
