#include "app/ShotSession.h"

#include <vector>

#include "app/GameComponents.h"
#include "app/GameStatics.h"
#include "app/MainScene.h"
#include "art/ClipSynth.h"
#include "data/GameSettings.h"
#include "data/UtilsGame.h"
#include "frontend/RootManager.h"
#include "platform/audio/Audio.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/engine/Engine.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/Resources.h"
#include "platform/store/MemoryPreferenceStore.h"

namespace kelvadi {

using namespace engine;

namespace {

const ClipLibrary& Clips() {
    static const ClipLibrary clips = ClipSynth::BuildGameLibrary();
    return clips;
}

}  // namespace

ShotSession::ShotSession(std::filesystem::path levelFile, int level)
    : m_levelFile(std::move(levelFile)),
      m_level(level),
      m_registry(std::make_unique<ComponentRegistry>()) {
    RegisterGameComponents(*m_registry);
    m_resources = std::make_unique<Resources>(KELVADI_ASSET_DIR, *m_registry);
    GameSettings settings;
    std::vector<std::string> errors;
    if (!GameSettings::Load(*m_resources, settings, errors))
        for (const auto& e : errors) Log::Error("{} (using the built-in settings)", e);
    m_appId = settings.applicationIdentifier;
    m_resources->MapFile("Levels/Level_" + std::to_string(m_level), m_levelFile);
}

ShotSession::~ShotSession() = default;

std::optional<ShotResult> ShotSession::Play(
    float angle, float pull, std::string& error,
    const std::function<void(engine::Engine&)>& onLevelLoaded) {
    return PlayOne(angle, pull, std::nullopt, error, onLevelLoaded);
}

std::optional<ShotResult> ShotSession::PlayAsSkip(float angle, std::string& error) {
    return PlayOne(std::nullopt, 1, angle, error, {});
}

std::optional<ShotResult> ShotSession::PlayHint(std::string& error) {
    return PlayOne(std::nullopt, 1, std::nullopt, error, {});
}

std::optional<ShotResult> ShotSession::PlayOne(
    std::optional<float> angle, float pull, std::optional<float> skipAngle, std::string& error,
    const std::function<void(engine::Engine&)>& onLevelLoaded) {
    // Everything a game process starts from: no single instances, a fresh
    // player, the headless seed, silent sound.
    ResetGameStatics();
    Random::InitState(1);
    Audio::SetClips(Clips());
    Audio::SetBackend(std::make_unique<NullAudioBackend>());
    MemoryPreferenceStore store;
    UtilsGame::Configure(&store, m_appId);
    struct Release {
        ~Release() {
            UtilsGame::Configure(nullptr, {});
            Audio::Shutdown();
            ResetGameStatics();
        }
    } release;

    MainSceneOptions main;
    main.playLevel = m_level;
    main.isLogEnabled = !Log::IsEnabled();
    std::optional<ShotResult> result;
    {
        Engine engine;
        engine.SetResources(m_resources.get());
        engine.RegisterScene("Main", [main](Engine& e) { BuildMainScene(e, main); });
        engine.LoadScene("Main");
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
        request.timeLimit = timeLimit;
        request.onLevelLoaded = onLevelLoaded;
        result = PlayShot(engine, request, error);
    }
    return result;
}

}  // namespace kelvadi
