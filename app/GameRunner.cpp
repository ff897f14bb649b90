#include "app/GameRunner.h"

#include <cstdio>
#include <filesystem>
#include <optional>
#include <stdexcept>

#include "app/GalleryScene.h"
#include "app/GameComponents.h"
#include "app/MainScene.h"
#include "app/ShotDriver.h"
#include "art/ClipSynth.h"
#include "art/SpriteLibrary.h"
#include "data/GameSettings.h"
#include "data/UtilsGame.h"
#include "platform/audio/Audio.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/audio/SdlMixerBackend.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/engine/Engine.h"
#include "platform/headless/HeadlessDriver.h"
#include "platform/render/Camera.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/SpriteAtlasTexture.h"
#include "platform/resources/Resources.h"
#include "platform/sdl/SdlWindowDriver.h"
#include "platform/store/MemoryPreferenceStore.h"
#include "platform/store/SaveLock.h"
#include "platform/store/SqlitePreferenceStore.h"
#include "platform/ui/AtlasSpriteLookup.h"
#include "platform/ui/UiRenderer.h"

namespace kelvadi {

using namespace engine;

namespace {

void RegisterScenes(Engine& e, const MainSceneOptions& main) {
    e.RegisterScene("Gallery", [](Engine& engine) { BuildGalleryScene(engine); });
    e.RegisterScene("Loading", [](Engine& engine) { BuildLoadingScene(engine); });
    e.RegisterScene("Main", [main](Engine& engine) { BuildMainScene(engine, main); });
}

// The level number a level file stands for: "Level_12.json" is 12, any
// other name plays as level 1.
int LevelNumberOfFile(const std::string& file) {
    const std::string stem = std::filesystem::path(file).stem().string();
    int n = 0;
    if (stem.rfind("Level_", 0) == 0) {
        try {
            n = std::stoi(stem.substr(6));
        } catch (const std::exception&) {
            n = 0;
        }
    }
    return n >= 1 && n <= 250 ? n : 1;
}

// The player's preferences: the SQLite store, or, when no file can be had
// at all, a store in memory (the game still plays; nothing is kept). A
// headless run (a tool, a test, a script) keeps its progress in memory
// unless --store names a file: it must not play into the player's save.
// Null when another copy of the game is using the save; `lock` then says so.
std::unique_ptr<PreferenceStore> OpenStore(const GameOptions& options, const GameSettings& settings,
                                           std::optional<SaveLock>& lock) {
    if (options.headless && !options.store) {
        Log::Info("headless run: progress is kept in memory only (--store FILE keeps it)");
        return std::make_unique<MemoryPreferenceStore>();
    }
    const std::filesystem::path path =
        options.store
            ? std::filesystem::path(*options.store)
            : SqlitePreferenceStore::DefaultPath(settings.organisation, settings.productName);
    lock.emplace(path);
    if (lock->IsHeldElsewhere()) return nullptr;
    if (!lock->IsHeld()) Log::Warning("the save is not locked: {}", lock->Problem());
    std::string error;
    if (auto store = SqlitePreferenceStore::Open(path, &error)) return store;
    Log::Error("progress cannot be saved this time: {}", error);
    return std::make_unique<MemoryPreferenceStore>();
}

}  // namespace

int RunGame(const GameOptions& options) {
    Log::SetEnabled(!options.noLog);
    // Headless runs (tools, tests) repeat exactly; a player's game draws a
    // fresh sequence unless a seed is asked for.
    if (options.seed) {
        Random::InitState(*options.seed);
    } else if (options.headless) {
        Random::InitState(1);
    }

    // Sound first: scenes may start music as they load. Without a sound
    // device the mixer falls back to silence and says so once.
    Audio::SetClips(ClipSynth::BuildGameLibrary());
    if (options.headless) {
        Audio::SetBackend(std::make_unique<NullAudioBackend>());
    } else {
        Audio::SetBackend(SdlMixerBackend::CreateOrNull());
    }
    struct AudioShutdown {
        ~AudioShutdown() { Audio::Shutdown(); }
    } audioShutdown;

    ComponentRegistry registry;
    RegisterGameComponents(registry);
    Resources resources(KELVADI_ASSET_DIR, registry);
    GameSettings settings;
    std::vector<std::string> errors;
    if (!GameSettings::Load(resources, settings, errors))
        for (const auto& e : errors) Log::Error("{} (using the built-in settings)", e);
    std::optional<SaveLock> saveLock;
    std::unique_ptr<PreferenceStore> store = OpenStore(options, settings, saveLock);
    if (!store) {
        std::fprintf(stderr, "Kelvadi is already running: %s\n", saveLock->Problem().c_str());
        return 1;
    }
    UtilsGame::Configure(store.get(), settings.applicationIdentifier);
    struct StoreRelease {
        ~StoreRelease() { UtilsGame::Configure(nullptr, {}); }
    } storeRelease;

    MainSceneOptions main;
    main.isClearPlayer = options.clearPlayer;
    main.isLogEnabled = options.noLog;
    main.isShowLine = options.showLine;
    main.isUnlockedLevel = options.unlockLevels;
    main.playLevel = options.play.value_or(1);
    if (options.levelFile) {
        if (!options.play) main.playLevel = LevelNumberOfFile(*options.levelFile);
        resources.MapFile("Levels/Level_" + std::to_string(main.playLevel), *options.levelFile);
    }

    Engine engine;
    engine.SetResources(&resources);
    RegisterScenes(engine, main);
    const bool direct =
        options.skipLoading || options.play || options.levelFile || options.headless;
    engine.LoadScene(options.gallery ? "Gallery" : direct ? "Main" : "Loading");

    if (options.shot || options.hint) {
        ShotRequest request;
        request.level = main.playLevel;
        request.angle = options.shot;
        request.pull = options.pull;
        request.timeLimit = options.timeLimit;
        std::string error;
        const std::optional<ShotResult> result = PlayShot(engine, request, error);
        if (!result) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 2;
        }
        std::printf("%s\n", (options.json ? result->ToJson() : result->ToText()).c_str());
        return 0;
    }

    const int64_t frames = options.frames.value_or(-1);
    if (options.headless && !options.screenshot) {
        HeadlessDriver driver(engine);
        Log::Info("ran {} frames", driver.Run(frames));
        return 0;
    }

    // A window, or with --headless the same drawing offscreen.
    SdlWindowDriver driver(engine);
    SdlWindowOptions window;
    window.offscreen = options.headless;
    if (options.windowWidth > 0) {
        window.width = options.windowWidth;
        window.height = options.windowHeight;
    } else {
        window.fitToDisplay = true;
    }
    std::string error;
    if (!driver.Open(window, error)) {
        Log::Error("cannot open the game window: {}", error);
        return 1;
    }
    // The pictures are drawn in code at start-up and uploaded once.
    SpriteAtlasTexture sprites(driver.device());
    try {
        if (!sprites.Load(SpriteLibrary::BuildAtlas(), error)) throw std::runtime_error(error);
    } catch (const std::exception& e) {
        Log::Error("the picture atlas could not be made: {}", e.what());
        return 1;
    }
    SceneRenderer scene(driver.device());
    scene.SetSprites(&sprites);
    AtlasSpriteLookup uiSprites(sprites);
    UiRenderer ui(driver.device());
    ui.SetSpriteLookup(&uiSprites);
    ui.AttachTo(scene, engine);
    engine.renderHook = [&scene](Engine& e) { scene.Render(e); };
    if (options.screenshot) driver.SetScreenshot(*options.screenshot);
    Log::Info("ran {} frames", driver.Run(frames));
    engine.renderHook = nullptr;
    if (driver.screenshotState() == SdlWindowDriver::ScreenshotState::Failed) return 1;
    return 0;
}

}  // namespace kelvadi
