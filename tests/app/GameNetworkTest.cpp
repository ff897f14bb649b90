// The game's network check and the pages it may open, as a started game
// sees them.
#include <gtest/gtest.h>
#include <stdlib.h>

#include "app/GameAssets.h"
#include "app/GameBoot.h"
#include "data/GameSettings.h"
#include "data/UtilsGame.h"
#include "platform/net/BrowserOpener.h"

using namespace kelvadi;

TEST(GameNetwork, TheGameAsksThePlatformProbeAndTheSettingForcesIt) {
    GameAssets assets(KELVADI_ASSET_DIR);
    for (auto [mode, reachable] : {std::pair{"online", true}, {"offline", false}}) {
        // Set before the game is built, and the final 1 replaces the value left by the previous
        // pass.
        setenv("KELVADI_NETWORK", mode, 1);
        GameBootOptions options;
        options.firstScene = "";
        // The game is destroyed at the end of each pass, so none is alive when the check after the
        // loop runs.
        GameBoot game(assets, std::move(options));
        EXPECT_EQ(UtilsGame::isConnectedNetwork(), reachable) << mode;
    }
    setenv("KELVADI_NETWORK", "offline", 1);  // as every test runs
    EXPECT_FALSE(UtilsGame::isConnectedNetwork()) << "no game, no probe";
}

TEST(GameNetwork, TheShippedPagesAreOnTheHostsTheSettingsAllow) {
    GameAssets assets(KELVADI_ASSET_DIR);
    const GameSettings& settings = assets.settings();
    // Stops early with a clear failure when the settings name no hosts at all.
    ASSERT_FALSE(settings.browserHosts.empty());
    // The opening function is a stub, and only Refusal is asked, so no browser starts.
    const engine::BrowserOpener opener(settings.browserHosts,
                                       [](const std::string&) { return true; });
    // A refusal tests as true, so false means the page's host is allowed; the address is printed
    // on failure.
    EXPECT_FALSE(opener.Refusal(settings.privacyPolicyUrl)) << settings.privacyPolicyUrl;
    EXPECT_FALSE(opener.Refusal(settings.termsOfServiceUrl)) << settings.termsOfServiceUrl;
}
