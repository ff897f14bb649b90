/*
 * Turns resource paths into files and hands out what was read from them. A path given to MapFile
 * goes to its own file; any other must stay under the root and gets the ".json" ending.
 * LoadTemplate and LoadDocument both read through ReadDocument but keep separate caches, and a
 * failed load enters neither. Template pointers belong to the cache, so they dangle once
 * ClearCache, MapFile or SetTemplateCheck drops their entry.
 */
#include "platform/resources/Resources.h"

#include <fmt/format.h>

#include "platform/core/Log.h"
#include "platform/resources/TemplateLoader.h"

namespace engine {

Resources::Resources(std::filesystem::path root, const ComponentRegistry& registry)
    : m_root(std::move(root)), m_registry(registry) {}

std::filesystem::path Resources::PathOf(std::string_view resourcePath) const {
    // Appended as text, so a dot in the name survives: "a.b" becomes "a.b.json", where replacing
    // the extension would give "a.json".
    return m_root / (std::string(resourcePath) + ".json");
}

bool Resources::Exists(std::string_view path) const {
    std::error_code error;
    if (auto it = m_mapped.find(path); it != m_mapped.end())
        return std::filesystem::exists(it->second, error);
    return std::filesystem::exists(PathOf(path), error);
}

std::string Resources::LabelOf(std::string_view path) const {
    if (auto it = m_mapped.find(path); it != m_mapped.end()) return it->second.string();
    return fmt::format("{}.json", path);
}

void Resources::MapFile(std::string_view path, std::filesystem::path file) {
    m_mapped[std::string(path)] = std::move(file);
    if (auto it = m_cache.find(path); it != m_cache.end()) m_cache.erase(it);
    if (auto it = m_documents.find(path); it != m_documents.end()) m_documents.erase(it);
}

DataDocument Resources::LoadDocument(std::string_view path) const {
    if (auto it = m_documents.find(path); it != m_documents.end()) return it->second;
    DataDocument document = ReadDocument(path);
    if (document.ok()) m_documents.emplace(std::string(path), document);
    return document;
}

DataDocument Resources::ReadDocument(std::string_view path) const {
    if (auto it = m_mapped.find(path); it != m_mapped.end())
        return DataDocument::FromFile(it->second, LabelOf(path));
    // Resource paths come from game data; refuse anything that would leave
    // the asset folder.
    const std::filesystem::path rel(path);
    // Absolute paths are refused too, because joining one drops the root: "/data" / "/tmp/a.json"
    // is just "/tmp/a.json".
    for (const auto& part : rel) {
        if (part == ".." || rel.is_absolute()) {
            return DataDocument::Failed(std::string(path), "resource path leaves the asset folder");
        }
    }
    return DataDocument::FromFile(PathOf(path), LabelOf(path));
}

LoadResult<const GameObject*> Resources::LoadTemplate(std::string_view path) {
    if (auto it = m_cache.find(path); it != m_cache.end())
        return static_cast<const GameObject*>(it->second.get());
    // The template is kept, not the document it was made from.
    auto loaded = TemplateLoader::Load(ReadDocument(path), m_registry);
    if (!loaded) {
        for (const LoadError& e : loaded.errors()) Log::Error("{}", e);
        return loaded.errors();
    }
    for (const auto& [prefix, check] : m_checks) {
        // Every check whose prefix matches has to pass, not just the longest match; an empty
        // prefix matches all paths.
        if (path.substr(0, prefix.size()) != prefix) continue;
        LoadErrors problems = check(**loaded, LabelOf(path));
        if (!problems.empty()) {
            for (const LoadError& e : problems) Log::Error("{}", e);
            return problems;
        }
    }
    // Taken before the move: the object keeps its address when the unique_ptr passes into the map.
    const GameObject* result = loaded->get();
    m_cache.emplace(std::string(path), std::move(loaded.value()));
    return result;
}

void Resources::SetTemplateCheck(std::string prefix, TemplateCheck check) {
    // Runs before the prefix is moved from below. The dropped templates meet the new check when
    // they are next loaded.
    std::erase_if(m_cache, [&](const auto& entry) { return entry.first.starts_with(prefix); });
    m_checks[std::move(prefix)] = std::move(check);
}

LoadResult<std::unique_ptr<GameObject>> Resources::LoadTemplateFile(
    const std::filesystem::path& file) {
    auto loaded = TemplateLoader::Load(DataDocument::FromFile(file), m_registry);
    if (!loaded)
        for (const LoadError& e : loaded.errors()) Log::Error("{}", e);
    return loaded;
}

}  // namespace engine
