#include "app/GameRunner.h"

#include <stdexcept>

#include "app/GalleryScene.h"
#include "platform/art/SpriteLibrary.h"
#include "platform/audio/Audio.h"
#include "platform/audio/ClipSynth.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/audio/SdlMixerBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/headless/HeadlessDriver.h"
#include "platform/render/Camera.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/SpriteAtlasTexture.h"
#include "platform/sdl/SdlWindowDriver.h"
#include "platform/ui/AtlasSpriteLookup.h"
#include "platform/ui/UiRenderer.h"

namespace kelvadi {

using namespace engine;

namespace {

void RegisterScenes(Engine& e) {
    e.RegisterScene("Gallery", [](Engine& engine) { BuildGalleryScene(engine); });
    e.RegisterScene("Main", [](Engine& engine) {
        GameObject& camera = engine.CreateGameObject("Main Camera");
        camera.SetTag("MainCamera");
        camera.AddComponent<Camera>();
    });
}

}  // namespace

int RunGame(const GameOptions& options) {
    Log::SetEnabled(!options.noLog);
    if (options.seed) Random::InitState(*options.seed);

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

    Engine engine;
    RegisterScenes(engine);
    engine.LoadScene(options.gallery ? "Gallery" : "Main");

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
