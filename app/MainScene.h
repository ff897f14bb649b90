#pragma once
// The game's two scenes, composed in code: "Loading" (the progress bar) and
// "Main" (root, sound, play controller with its pools, hub and play HUD).
namespace engine {
class Engine;
}

namespace kelvadi {

struct MainSceneOptions {
    bool isClearPlayer = false;
    bool isLogEnabled = false;
    bool isShowLine = false;
    bool isUnlockedLevel = false;
    int playLevel = 1;  // the level the hub starts once the scene is up
};

void BuildLoadingScene(engine::Engine& engine);
void BuildMainScene(engine::Engine& engine, const MainSceneOptions& options);

}  // namespace kelvadi
