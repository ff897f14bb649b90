#pragma once
// The game's two scenes, composed in code: "Loading" (the progress bar) and
// "Main" (root, sound, play controller with its pools, hub and play HUD).
#include <optional>

namespace engine {
class Engine;
}

namespace kelvadi {

struct MainSceneOptions {
    bool isClearPlayer = false;
    bool isLogEnabled = false;
    bool isShowLine = false;
    bool isUnlockedLevel = false;
    // The level the hub starts once the scene is up; none: the highest level
    // the player has unlocked (a returning player goes on where they were).
    std::optional<int> playLevel = 1;
};

void BuildLoadingScene(engine::Engine& engine);
void BuildMainScene(engine::Engine& engine, const MainSceneOptions& options);

}  // namespace kelvadi
