/*
 * Sets up one game in the constructor and takes it down in the destructor. Settings are copied
 * into the options and the process-wide classes first; random numbers, sound, the preference store
 * and the services follow. The engine comes last, with its scenes registered by name and, if
 * asked, one of them loaded. Several static classes are given plain pointers or services during
 * this, so the destructor drops the engine first, then detaches them, and only then frees the
 * store.
 */
#include "app/GameBoot.h"

#include <string>
#include <variant>

#include "app/GalleryScene.h"
#include "app/GameAssets.h"
#include "app/GameStatics.h"
#include "art/ClipSynth.h"
#include "data/UtilsGame.h"
#include "frontend/RootManager.h"
#include "platform/audio/Audio.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/core/Random.h"
#include "platform/engine/Engine.h"
#include "platform/net/Reachability.h"
#include "platform/resources/Resources.h"
#include "services/AdsManager.h"
#include "services/GPSManager.h"
#include "services/HandleAnalytics.h"
#include "services/NotificationController.h"

namespace kelvadi {
namespace {

// The synthesized clips, made once per process: every game of a tool or a
// test run plays the same sounds, and making them is not free.
const engine::ClipLibrary& GameClips() {
    // A local static is built on the first call and reused by later games in the same process.
    static const engine::ClipLibrary clips = ClipSynth::BuildGameLibrary();
    return clips;
}

}  // namespace

GameBoot::GameBoot(GameAssets& assets, GameBootOptions options)
    : m_assets(assets), m_main(options.main) {
    const GameSettings& settings = assets.settings();
    // Values given by the caller win; the settings fill in only what was left empty.
    if (m_main.privacyPolicyUrl.empty()) m_main.privacyPolicyUrl = settings.privacyPolicyUrl;
    if (m_main.termsOfServiceUrl.empty()) m_main.termsOfServiceUrl = settings.termsOfServiceUrl;
    if (m_main.browserHosts.empty()) m_main.browserHosts = settings.browserHosts;
    if (m_main.storePagePrefix.empty()) m_main.storePagePrefix = settings.storePagePrefix;
    m_main.isRemoveAdsTest = options.isRemoveAdsTest.value_or(settings.isRemoveAdsTest);
    AdsManager::appKey = settings.adAppKey;
    AdsManager::userId = settings.adUserId;
    // Nothing of an earlier game in this process may leak into this one.
    ResetGameStatics();
    if (options.seed) engine::Random::InitState(*options.seed);

    // Sound before the scenes: they may start music as they load.
    engine::Audio::SetClips(GameClips());
    std::unique_ptr<engine::AudioBackend> audio = std::move(options.audio);
    if (!audio) audio = std::make_unique<engine::NullAudioBackend>();
    // The pointer is taken before ownership moves to Audio. It is valid for audio() as long as
    // Audio keeps this backend.
    m_audioBackend = audio.get();
    engine::Audio::SetBackend(std::move(audio));

    // The second test covers both a missing function and one that returned null.
    if (options.openStore) m_store = options.openStore(assets.settings());
    if (!m_store) m_store = std::make_unique<engine::MemoryPreferenceStore>();
    // The variant holds an int or a string, so whatever is not an int is written as a string.
    if (!options.storeEntries.empty()) {
        for (const auto& [key, value] : options.storeEntries) {
            if (const int* i = std::get_if<int>(&value))
                m_store->SetInt(key, *i);
            else
                m_store->SetString(key, std::get<std::string>(value));
        }
        m_store->Flush();
    }
    // UtilsGame gets a plain pointer while m_store keeps ownership, so the destructor has to clear
    // it before the store goes.
    UtilsGame::Configure(m_store.get(), assets.settings().applicationIdentifier);
    GPSManager::SetStarLeaderboardId(assets.settings().starLeaderboardId);
    GPSManager::UseServices(options.gameServices);
    HandleAnalytics::UseService(options.analytics, settings.analyticsUserId,
                                settings.analyticsSignUpMethod);
    NotificationController::UseNotifications(options.notifications, settings.productName);
    RootManager::UseSharing(options.sharing, {.link = settings.shareLinkUrl,
                                              .pictureLink = settings.sharePictureUrl,
                                              .title = settings.productName});
    UtilsGame::SetReachabilityProbe(
        [probe = engine::Reachability::FromEnvironment()] { return probe.IsReachable(); });

    // Without a level number the file stands in for level 1. The mapping has to be in place before
    // a scene loads the level.
    if (options.levelFile)
        assets.resources().MapFile("Levels/Level_" + std::to_string(m_main.playLevel.value_or(1)),
                                   *options.levelFile);

    m_engine = std::make_unique<engine::Engine>();
    if (options.screenSize)
        m_engine->SetScreenSize(options.screenSize->first, options.screenSize->second);
    m_engine->SetResources(&assets.resources());
    // The scene function captures its own copy of the options, so it does not depend on this
    // object.
    const MainSceneOptions main = m_main;
    m_engine->RegisterScene("Main", [main](engine::Engine& e) { BuildMainScene(e, main); });
    m_engine->RegisterScene("Loading", [](engine::Engine& e) { BuildLoadingScene(e); });
    m_engine->RegisterScene("Gallery", [](engine::Engine& e) { BuildGalleryScene(e); });
    // Comes last because building a scene draws on the resources, sound and store set up above.
    if (!options.firstScene.empty()) m_engine->LoadScene(options.firstScene);
}

GameBoot::~GameBoot() {
    // The reverse of the set-up: the scenes go while the store and the
    // sound they use are still there.
    m_engine.reset();
    HandleAnalytics::UseService(nullptr, {}, {});
    GPSManager::UseServices(nullptr);
    NotificationController::UseNotifications(nullptr, {});
    RootManager::UseSharing(nullptr, {});
    // Clears the pointer that the constructor handed out, ahead of m_store.reset() below.
    UtilsGame::Configure(nullptr, {});
    UtilsGame::SetReachabilityProbe(nullptr);
    engine::Audio::Shutdown();
    m_store.reset();
    ResetGameStatics();
}

}  // namespace kelvadi
