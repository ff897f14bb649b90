#pragma once
// Resource paths such as "Levels/Level_7" map to "<root>/Levels/Level_7.json".
// Object templates, and data files read as documents, are cached after their
// first good load: every game of a run (a tool's shot after shot) reads them
// once.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/DataDocument.h"

namespace engine {

class Resources {
  public:
    Resources(std::filesystem::path root, const ComponentRegistry& registry);

    // The template at `path` (owned by the cache), or every error naming the
    // file and each field that was wrong; the errors are logged too. Never
    // throws.
    // A template under a checked prefix is only handed out (and cached) once
    // its check passes.
    LoadResult<const GameObject*> LoadTemplate(std::string_view path);
    // Loads a template from any file (development: --level-file). Not cached.
    LoadResult<std::unique_ptr<GameObject>> LoadTemplateFile(const std::filesystem::path& file);

    // The data file at `path`, parsed (a failed one is read again the next
    // time it is asked for).
    DataDocument LoadDocument(std::string_view path) const;
    // From now on the resource at `path` is read from `file` (development:
    // play a level file from anywhere). Drops a cached copy.
    void MapFile(std::string_view path, std::filesystem::path file);
    std::filesystem::path PathOf(std::string_view resourcePath) const;
    // Whether a file stands behind `path` (a mapped one counts), so an
    // optional resource can be left out without a load error.
    bool Exists(std::string_view path) const;
    // How messages name the file behind `path`: the mapped file as it was
    // given, else "Levels/Level_7.json" (relative to the asset folder).
    std::string LabelOf(std::string_view path) const;
    const std::filesystem::path& root() const { return m_root; }

    void ClearCache() {
        m_cache.clear();
        m_documents.clear();
    }

    // Checks what the engine cannot know about a kind of template (a level's
    // own rules): `check` gets the loaded template and the label messages
    // should name it by, and answers its problems. One check per prefix;
    // setting one drops the cached templates it now covers.
    using TemplateCheck =
        std::function<LoadErrors(const GameObject& loaded, std::string_view label)>;
    void SetTemplateCheck(std::string prefix, TemplateCheck check);

  private:
    DataDocument ReadDocument(std::string_view path) const;

    std::filesystem::path m_root;
    const ComponentRegistry& m_registry;
    std::map<std::string, std::unique_ptr<GameObject>, std::less<>> m_cache;
    mutable std::map<std::string, DataDocument, std::less<>> m_documents;
    std::map<std::string, std::filesystem::path, std::less<>> m_mapped;
    std::map<std::string, TemplateCheck, std::less<>> m_checks;
};

}  // namespace engine
