#pragma once
// What every game of a process reads before it starts: the component
// registry (engine and game components), the resources over the asset folder
// and the settings file. Loaded once and shared by the games built on it
// (a tool playing shot after shot keeps its level templates loaded).
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "data/GameSettings.h"

namespace engine {
class ComponentRegistry;
class Resources;
}  // namespace engine

namespace kelvadi {

class GameAssets {
  public:
    // Reads the settings under `assetDir` (GameAssetFolder finds it for a
    // program of the game); a missing or wrong settings file
    // is logged and the built-in settings are used.
    explicit GameAssets(const std::filesystem::path& assetDir);
    ~GameAssets();
    GameAssets(const GameAssets&) = delete;
    GameAssets& operator=(const GameAssets&) = delete;

    engine::ComponentRegistry& registry() { return *m_registry; }
    engine::Resources& resources() { return *m_resources; }
    const GameSettings& settings() const { return m_settings; }

    // The resource at `path` is read from `file` from now on
    // (Resources::MapFile); mapping it to the file it already reads keeps
    // what was loaded from it, so players of several level files on one set
    // of assets map theirs before each game at no cost.
    void MapFile(const std::string& path, const std::filesystem::path& file);

  private:
    std::unique_ptr<engine::ComponentRegistry> m_registry;
    std::unique_ptr<engine::Resources> m_resources;
    GameSettings m_settings;
    std::map<std::string, std::filesystem::path, std::less<>> m_mapped;
};

}  // namespace kelvadi
