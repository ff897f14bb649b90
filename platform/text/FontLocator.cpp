/*
 * Asks fontconfig for the font nearest to a pattern and returns its file path, provided that file
 * exists. The default candidates come from two such queries plus a fixed path, which still leaves
 * something to try when fontconfig cannot start.
 */
#include "platform/text/FontLocator.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace engine {

namespace {

bool StartFontconfig() {
    // fontconfig keeps its configuration until FcFini; handing it back at
    // exit keeps leak checkers (the asan preset) quiet. Nothing in the game
    // asks fontconfig anything during exit.
    static const bool started = [] {
        if (!FcInit()) return false;
        std::atexit([] { FcFini(); });
        return true;
    }();
    return started;
}

}  // namespace

std::string FontLocator::Match(std::string_view pattern) {
    if (!StartFontconfig()) return {};
    // FcNameParse needs a terminated string, which a string_view does not promise.
    const std::string name(pattern);
    FcPattern* query = FcNameParse(reinterpret_cast<const FcChar8*>(name.c_str()));
    if (!query) return {};
    FcPatternAddBool(query, FC_SCALABLE, FcTrue);
    // FcFontMatch expects both substitutions to have been applied to the query first.
    FcConfigSubstitute(nullptr, query, FcMatchPattern);
    FcDefaultSubstitute(query);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, query, &result);
    std::string file;
    if (match) {
        FcChar8* path = nullptr;
        // The path belongs to the match pattern, so it is copied out before that pattern is
        // destroyed.
        if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path)
            file = reinterpret_cast<const char*>(path);
        FcPatternDestroy(match);
    }
    FcPatternDestroy(query);
    std::error_code ec;
    if (file.empty() || !std::filesystem::is_regular_file(file, ec)) return {};
    return file;
}

std::vector<std::string> FontLocator::DefaultCandidates() {
    std::vector<std::string> files;
    for (const std::string& f :
         {Match(kDefaultPattern), Match(kGenericPattern), std::string(kFallbackFile)}) {
        // Keeps the first occurrence: if both patterns pick kFallbackFile, the list has one entry.
        if (!f.empty() && std::find(files.begin(), files.end(), f) == files.end())
            files.push_back(f);
    }
    return files;
}

}  // namespace engine
