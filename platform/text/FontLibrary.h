#pragma once
// The fonts text is drawn with, opened once and kept. The game's default is
// DejaVu Sans Bold, found through fontconfig (see FontLocator). When no font
// can be opened at all, the log says so once and text is simply not drawn:
// the game goes on without labels rather than stopping.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text/FontFace.h"

namespace engine {

class FontLibrary {
  public:
    // The library UI text uses unless told otherwise.
    static FontLibrary& Shared();

    // Default font from FontLocator::DefaultCandidates().
    FontLibrary();
    // Default font from these files, tried in order.
    explicit FontLibrary(std::vector<std::string> defaultCandidates);
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // The face for a fontconfig pattern ("DejaVu Sans:bold"); an empty
    // pattern, or one with no font, gives the default face. nullptr only when
    // no font can be opened.
    FontFace* Get(std::string_view pattern = {});
    // The face of a font file; nullptr (logged once per file) when it cannot
    // be opened.
    FontFace* LoadFile(const std::string& file);

  private:
    FontFace* Default();

    std::vector<std::string> m_defaultCandidates;
    bool m_defaultResolved = false;
    FontFace* m_default = nullptr;
    std::map<std::string, std::unique_ptr<FontFace>, std::less<>> m_byFile;
    std::map<std::string, FontFace*, std::less<>> m_byPattern;
    std::set<std::string, std::less<>> m_failedFiles;
};

}  // namespace engine
