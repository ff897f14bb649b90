#include "app/GameAssets.h"

#include <vector>

#include "app/GameComponents.h"
#include "platform/core/Log.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/Resources.h"

namespace kelvadi {

GameAssets::GameAssets(const std::filesystem::path& assetDir)
    : m_registry(std::make_unique<engine::ComponentRegistry>()) {
    RegisterGameComponents(*m_registry);
    m_resources = std::make_unique<engine::Resources>(assetDir, *m_registry);
    std::vector<std::string> errors;
    if (!GameSettings::Load(*m_resources, m_settings, errors))
        for (const auto& e : errors) engine::Log::Error("{} (using the built-in settings)", e);
}

GameAssets::~GameAssets() = default;

}  // namespace kelvadi
