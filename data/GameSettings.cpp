/*
 * Reads the settings record and rejects an empty application identifier; a failed read is passed
 * on with its own errors.
 */
#include "data/GameSettings.h"

#include "platform/resources/Resources.h"

namespace kelvadi {

engine::LoadResult<GameSettings> GameSettings::Load(const engine::Resources& resources) {
    const engine::DataDocument doc = resources.LoadDocument("settings");
    auto read = doc.ReadRecord<GameSettings>(kVersion);
    if (read && read->applicationIdentifier.empty())
        return engine::LoadErrors{{doc.label(), "/applicationIdentifier", "must not be empty"}};
    return read;
}

}  // namespace kelvadi
