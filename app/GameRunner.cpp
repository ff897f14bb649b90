#include "app/GameRunner.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/headless/HeadlessDriver.h"
#include "platform/render/Camera.h"

namespace kelvadi {

using namespace engine;

namespace {

void RegisterScenes(Engine& e) {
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

    Engine engine;
    RegisterScenes(engine);
    engine.LoadScene("Main");

    if (!options.headless) {
        Log::Warning("no window backend in this build yet; running headless");
    }
    HeadlessDriver driver(engine);
    const int64_t ran = driver.Run(options.frames.value_or(-1));
    Log::Info("ran {} frames", ran);
    return 0;
}

}  // namespace kelvadi
