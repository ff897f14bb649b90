#include "app/GameAssets.h"

#include <vector>

#include "app/GameComponents.h"
#include "content/LevelValidator.h"
#include "platform/core/Log.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/Resources.h"

namespace kelvadi {

GameAssets::GameAssets(const std::filesystem::path& assetDir)
    : m_registry(std::make_unique<engine::ComponentRegistry>()) {
    RegisterGameComponents(*m_registry);
    m_resources = std::make_unique<engine::Resources>(assetDir, *m_registry);
    // A level is only handed to play once the level's own rules hold, so the
    // play controller never meets a level it cannot play.
    m_resources->SetTemplateCheck("Levels/", &LevelValidator::Validate);
    if (auto settings = GameSettings::Load(*m_resources))
        m_settings = std::move(settings.value());
    else
        for (const engine::LoadError& e : settings.errors())
            engine::Log::Error("{} (using the built-in settings)", e);
}

GameAssets::~GameAssets() = default;

void GameAssets::MapFile(const std::string& path, const std::filesystem::path& file) {
    auto it = m_mapped.find(path);
    if (it != m_mapped.end() && it->second == file) return;
    m_mapped[path] = file;
    m_resources->MapFile(path, file);
}

}  // namespace kelvadi
