#include "frontend/RootManager.h"

#include "data/UtilsGame.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/resources/Resources.h"
#include "platform/store/PreferenceStore.h"

namespace kelvadi {

using namespace engine;

void RootManager::Awake() {
    // Only the registered root applies its switches: a second root must not
    // clear the player's progress on its way out.
    if (InstanceRoot && InstanceRoot.Get() != this) {
        engine().Destroy(gameObject());
        return;
    }
    if (isLogEnabled) Log::SetEnabled(false);
    if (isClearPlayer) {
        if (PreferenceStore* store = UtilsGame::store()) {
            store->DeleteAll();
            store->Flush();
        }
    }
    InstanceRoot = this;
    engine().DontDestroyOnLoad(gameObject());
    LoadData();
}

void RootManager::LoadData() {
    const Resources* resources = engine().resources();
    if (!resources) {
        Log::Error("RootManager: no resources to load the hint data and the skin catalogue from");
        return;
    }
    if (auto hints = DataHint::Load(*resources))
        dataHint = std::move(hints.value());
    else
        for (const LoadError& e : hints.errors()) Log::Error("{}", e);
    if (auto skins = SkillData::Load(*resources))
        skillData = std::move(skins.value());
    else
        for (const LoadError& e : skins.errors()) Log::Error("{}", e);
}

}  // namespace kelvadi
