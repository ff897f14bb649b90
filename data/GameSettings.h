#pragma once
// The build's outside identifiers, read from assets/settings.json.
#include <string>
#include <vector>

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

    template <typename V>
    void Reflect(V& v) {
        v("applicationIdentifier", applicationIdentifier);
        v("productName", productName);
        v("organisation", organisation);
        v("privacyPolicyUrl", privacyPolicyUrl);
        v("termsOfServiceUrl", termsOfServiceUrl);
    }

    // The settings file; false with the reasons when it is missing or wrong.
    static bool Load(const engine::Resources& resources, GameSettings& out,
                     std::vector<std::string>& errors);
};

}  // namespace kelvadi
