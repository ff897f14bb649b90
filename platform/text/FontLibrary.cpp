/*
 * Resolves a pattern to a file through FontLocator, opens the file at most once, and falls back to
 * the default face when either step fails. Faces are owned by the by-file map, so patterns that
 * lead to the same file share one face. Nothing is erased from that map, so the raw pointers
 * handed out last as long as the library.
 */
#include "platform/text/FontLibrary.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "platform/core/Log.h"
#include "platform/text/FontLocator.h"

namespace engine {

FontLibrary& FontLibrary::Shared() {
    static FontLibrary library;
    return library;
}

FontLibrary::FontLibrary() : FontLibrary(FontLocator::DefaultCandidates()) {}

FontLibrary::FontLibrary(std::vector<std::string> defaultCandidates)
    : m_defaultCandidates(std::move(defaultCandidates)) {}

FontLibrary::~FontLibrary() = default;

FontFace* FontLibrary::LoadFile(const std::string& file) {
    if (auto it = m_byFile.find(file); it != m_byFile.end()) return it->second.get();
    // Failures are remembered too, which keeps a bad file from being reopened and logged on every
    // request.
    if (m_failedFiles.contains(file)) return nullptr;
    std::unique_ptr<FontFace> face = FontFace::Open(file);  // logs why it failed
    if (!face) {
        m_failedFiles.insert(file);
        return nullptr;
    }
    FontFace* raw = face.get();
    m_byFile.emplace(file, std::move(face));
    return raw;
}

FontFace* FontLibrary::Default() {
    if (m_defaultResolved) return m_default;
    // Set before the search, so that a search that finds nothing also counts as done and its error
    // is logged once.
    m_defaultResolved = true;
    for (const std::string& file : m_defaultCandidates) {
        if ((m_default = LoadFile(file))) return m_default;
    }
    Log::Error(
        "text: no font could be opened (tried {}): text will not be drawn; installing the "
        "fonts-dejavu-core package (scripts/setup.sh) provides the game's font",
        m_defaultCandidates.empty() ? std::string("no files: fontconfig found none")
                                    : fmt::format("{}", fmt::join(m_defaultCandidates, ", ")));
    return nullptr;
}

FontFace* FontLibrary::Get(std::string_view pattern) {
    if (pattern.empty()) return Default();
    if (auto it = m_byPattern.find(pattern); it != m_byPattern.end()) return it->second;
    FontFace* face = nullptr;
    const std::string file = FontLocator::Match(pattern);
    if (!file.empty()) face = LoadFile(file);
    if (!face) {
        Log::Warning("text: no font for \"{}\"; using the default font", pattern);
        face = Default();
    }
    // The fallback, even a null one, is stored under the pattern, so the warning above comes once
    // per pattern.
    m_byPattern.emplace(std::string(pattern), face);
    return face;
}

}  // namespace engine
