#include "app/ShotSession.h"

#include <vector>

#include "app/GameAssets.h"
#include "app/GameBoot.h"
#include "data/DataHint.h"
#include "frontend/RootManager.h"
#include "platform/core/Log.h"
#include "platform/resources/Resources.h"

namespace kelvadi {

ShotSession::ShotSession(std::filesystem::path levelFile, int level,
                         const std::filesystem::path& assetFolder)
    : m_levelFile(std::move(levelFile)),
      m_level(level),
      m_assets(std::make_unique<GameAssets>(assetFolder)) {
    m_assets->resources().MapFile("Levels/Level_" + std::to_string(m_level), m_levelFile);
}
ShotSession::ShotSession(std::filesystem::path levelFile, int level,
                         const std::filesystem::path& assetFolder,
                         const std::filesystem::path& hintFile)
    : ShotSession(std::move(levelFile), level, assetFolder) {
    if (!hintFile.empty()) m_assets->resources().MapFile(DataHint::kResourcePath, hintFile);
}
ShotSession::~ShotSession() = default;

std::optional<ShotResult> ShotSession::Play(
    float angle, float pull, std::string& error,
    const std::function<void(engine::Engine&)>& onLevelLoaded) {
    return PlayOne(angle, pull, std::nullopt, error, onLevelLoaded);
}

std::optional<ShotResult> ShotSession::PlayReleasedAt(float angle, float releaseAt,
                                                      std::string& error) {
    return PlayOne(angle, 1, std::nullopt, error, {}, releaseAt);
}

std::optional<ShotResult> ShotSession::PlayAsSkip(float angle, std::string& error) {
    return PlayOne(std::nullopt, 1, angle, error, {});
}

std::optional<ShotResult> ShotSession::PlayHint(
    std::string& error, const std::function<void(engine::Engine&)>& onLevelLoaded) {
    return PlayOne(std::nullopt, 1, std::nullopt, error, onLevelLoaded);
}

std::optional<ShotResult> ShotSession::PlayOne(
    std::optional<float> angle, float pull, std::optional<float> skipAngle, std::string& error,
    const std::function<void(engine::Engine&)>& onLevelLoaded, std::optional<float> releaseAt) {
    // A fresh game as the game binary boots it headless: the headless seed,
    // silent sound, a fresh player in memory.
    GameBootOptions boot;
    boot.main.playLevel = m_level;
    boot.main.isLogEnabled = !engine::Log::IsEnabled();
    GameBoot game(*m_assets, std::move(boot));
    engine::Engine& engine = game.engine();
    if (skipAngle) {
        // The root has read the hint data; this game's copy takes the
        // angle to try (a level new to the data gets a record), the file
        // stays as it is.
        RootManager* root = RootManager::InstanceRoot.Get();
        if (!root) {
            error = "the main scene has no root";
            return std::nullopt;
        }
        auto& records = root->dataHint.hintEmpties;
        if (static_cast<int>(records.size()) < m_level)
            records.resize(static_cast<size_t>(m_level));
        records[static_cast<size_t>(m_level - 1)].ZRotote.assign(1, *skipAngle);
    }
    ShotRequest request;
    request.level = m_level;
    request.angle = angle;
    request.pull = pull;
    request.releaseAt = releaseAt;
    request.timeLimit = timeLimit;
    request.onLevelLoaded = onLevelLoaded;
    return PlayShot(engine, request, error);
}

}  // namespace kelvadi
