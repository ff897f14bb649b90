#pragma once
// The build's outside identifiers, read from assets/settings.json.
#include <string>
#include <vector>

#include "platform/core/LoadError.h"

namespace engine {
class Resources;
}

namespace kelvadi {

struct GameSettings {
    static constexpr int kVersion = 1;

    std::string applicationIdentifier = "com.kelvadi.game";
    std::string productName = "Kelvadi";
    std::string organisation = "Kelvadi";
    std::string privacyPolicyUrl;
    std::string termsOfServiceUrl;
    // The only hosts the browser opener opens pages on.
    std::vector<std::string> browserHosts;
    // Rating and sharing: the store page is storePagePrefix followed by the
    // application identifier; a share sends shareLinkUrl with the picture
    // at sharePictureUrl.
    std::string storePagePrefix;
    std::string shareLinkUrl;
    std::string sharePictureUrl;
    // The game-services leaderboard that ranks the players' star totals.
    std::string starLeaderboardId;
    // Every sign-in to the game services fails, to show that play goes on
    // and the leaderboard button shows nothing.
    bool signInFails = false;
    // The ad network: this game's key, the user it is told, and its test
    // mode (every rewarded request granted at once, no video shown).
    std::string adAppKey;
    std::string adUserId = "kelvadi-player";
    bool isRemoveAdsTest = false;
    // Analytics: kept in a file on this machine when enabled; "unavailable"
    // makes the service fail its start-up check, to show play goes on.
    bool analyticsEnabled = true;
    bool analyticsUnavailable = false;
    std::string analyticsUserId = "kelvadi-player";
    std::string analyticsSignUpMethod = "local";

    template <typename V>
    void Reflect(V& v) {
        v("applicationIdentifier", applicationIdentifier);
        v("productName", productName);
        v("organisation", organisation);
        v("privacyPolicyUrl", privacyPolicyUrl);
        v("termsOfServiceUrl", termsOfServiceUrl);
        v("browserHosts", browserHosts);
        v("storePagePrefix", storePagePrefix);
        v("shareLinkUrl", shareLinkUrl);
        v("sharePictureUrl", sharePictureUrl);
        v("starLeaderboardId", starLeaderboardId);
        v("signInFails", signInFails);
        v("adAppKey", adAppKey);
        v("adUserId", adUserId);
        v("isRemoveAdsTest", isRemoveAdsTest);
        v("analyticsEnabled", analyticsEnabled);
        v("analyticsUnavailable", analyticsUnavailable);
        v("analyticsUserId", analyticsUserId);
        v("analyticsSignUpMethod", analyticsSignUpMethod);
    }

    // The settings file, or the reasons it is missing or wrong.
    static engine::LoadResult<GameSettings> Load(const engine::Resources& resources);
};

}  // namespace kelvadi
