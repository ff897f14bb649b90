#include "data/GameSettings.h"

#include "platform/resources/Resources.h"

namespace kelvadi {

bool GameSettings::Load(const engine::Resources& resources, GameSettings& out,
                        std::vector<std::string>& errors) {
    GameSettings read;
    if (!resources.LoadDocument("settings").ReadRecord(read, kVersion, errors)) return false;
    if (read.applicationIdentifier.empty()) {
        errors.push_back("settings.json: applicationIdentifier must not be empty");
        return false;
    }
    out = std::move(read);
    return true;
}

}  // namespace kelvadi
