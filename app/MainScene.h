#pragma once
// The game's two scenes: "Loading" (the progress bar) and "Main": root,
// sound, camera and the play controller with its pools made in code, the
// screens and dialogs instantiated from their files under Screens/ (see
// docs/screens.md), the level map in the home screen's map area, and the hub
// bound to the screens' objects by name.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ads/AdNetwork.h"
#include "platform/net/BrowserOpener.h"

namespace engine {
class Engine;
}

namespace kelvadi {

struct MainSceneOptions {
    bool isClearPlayer = false;
    bool isLogEnabled = false;
    bool isShowLine = false;
    bool isUnlockedLevel = false;
    // The level the hub starts at once when the scene is up; none: the home
    // screen, with the highest level the player has unlocked selected.
    std::optional<int> playLevel = 1;
    // The outside pages of the home screen and the hosts they may be on.
    std::string privacyPolicyUrl;
    std::string termsOfServiceUrl;
    std::vector<std::string> browserHosts;
    // The store page's address form (prefix + application identifier).
    std::string storePagePrefix;
    // Hands a checked address to the browser; none: xdg-open.
    engine::BrowserOpener::Launcher openBrowser;
    // The rewarded-video test mode (the settings' isRemoveAdsTest) and the
    // ad network of this game; none: the desktop's own clip.
    bool isRemoveAdsTest = false;
    std::function<std::shared_ptr<engine::AdNetwork>(engine::Engine&)> makeAdNetwork;
};

void BuildLoadingScene(engine::Engine& engine);
void BuildMainScene(engine::Engine& engine, const MainSceneOptions& options);

}  // namespace kelvadi
