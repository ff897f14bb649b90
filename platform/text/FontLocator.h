#pragma once
// Finds font files through fontconfig, the way the desktop does, so the game
// uses whatever Debian's fonts packages installed (fonts-dejavu-core by the
// setup script).
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class FontLocator {
  public:
    static constexpr std::string_view kDefaultPattern = "DejaVu Sans:bold";
    static constexpr std::string_view kGenericPattern = "sans-serif:bold";
    static constexpr std::string_view kFallbackFile =
        "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

    // The file of the scalable font fontconfig picks for a pattern such as
    // "DejaVu Sans:bold"; empty when fontconfig is unavailable or picks no
    // existing file.
    static std::string Match(std::string_view pattern);
    // The files to try, in order, for the game's default font: fontconfig's
    // pick for kDefaultPattern, then for kGenericPattern, then kFallbackFile.
    // Duplicates removed; files that do not exist are kept (the caller
    // reports what it tried).
    static std::vector<std::string> DefaultCandidates();
};

}  // namespace engine
