// kelvadi-sheets [--out DIR] [--chapter N]... [--assets DIR]
// Draws every shipped level's opening picture, reduced and numbered, into
// one contact sheet per chapter: DIR/levels-chapter-N.png (DIR defaults to
// docs). A level the assets lack keeps a blank cell. Runs headless.
#include <CLI/CLI.hpp>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "app/GameAssetFolder.h"
#include "app/GameAssets.h"
#include "data/UserEmpty.h"
#include "platform/core/Log.h"
#include "platform/render/Screenshot.h"
#include "tools/sheets/ContactSheet.h"
#include "tools/sheets/OpeningPicture.h"

namespace {

struct Chapter {
    int number, first, last;
};

// The level map's chapters (thirds of the levels).
std::vector<Chapter> Chapters() {
    const int m = kelvadi::UserEmpty::maxLevel;
    return {{1, 1, m / 3}, {2, m / 3 + 1, 2 * m / 3}, {3, 2 * m / 3 + 1, m}};
}

}  // namespace

int main(int argc, char** argv) {
    std::string outDir = "docs";
    std::vector<int> chosen;
    // Stays empty without --assets, which leaves the search to GameAssetFolder::Find.
    std::optional<std::string> assetDir;
    CLI::App app{"Draws each chapter's levels, as a player first sees them, on one contact sheet"};
    app.add_option("--out", outDir, "Folder the sheets are written to (default: docs)");
    app.add_option("--chapter", chosen, "Only these chapters (1, 2, 3; default: all)")
        ->check(CLI::Range(1, 3));
    app.add_option("--assets", assetDir,
                   "The game's data folder (default: found as the game does)");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // CLI11 also throws for --help, where exit gives 0. Real parse errors become 2, apart from
        // the 1 used for failures while drawing or writing.
        return app.exit(e) == 0 ? 0 : 2;
    }
    // Offscreen drawing and no sound, whatever the caller's environment says.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    engine::Log::SetEnabled(false);

    std::string error;
    const std::optional<std::filesystem::path> folder =
        kelvadi::GameAssetFolder::Find(assetDir, error);
    if (!folder) {
        std::fprintf(stderr, "kelvadi-sheets: %s\n", error.c_str());
        return 1;
    }
    kelvadi::GameAssets assets(*folder);
    // One offscreen device serves all levels; Draw boots a new game on it each time.
    kelvadi::OpeningPicture opening;
    if (!opening.Open(error)) {
        std::fprintf(stderr, "kelvadi-sheets: no offscreen picture: %s\n", error.c_str());
        return 1;
    }
    // A folder that already exists is no error here.
    std::error_code ec;
    std::filesystem::create_directories(outDir, ec);
    if (ec) {
        std::fprintf(stderr, "kelvadi-sheets: cannot create %s: %s\n", outDir.c_str(),
                     ec.message().c_str());
        return 1;
    }

    // Remembers that some level failed while the remaining ones are still drawn.
    int status = 0;
    for (const Chapter& chapter : Chapters()) {
        // The loop runs over the chapters and not over the options, so a chapter asked for twice
        // is drawn once and the order is fixed.
        if (!chosen.empty() &&
            std::find(chosen.begin(), chosen.end(), chapter.number) == chosen.end())
            continue;
        // Both ends count, hence the + 1: levels 34 to 66 need 33 cells. The empty braces take the
        // default layout.
        kelvadi::ContactSheet sheet(chapter.last - chapter.first + 1, chapter.first, {});
        int drawn = 0;
        for (int level = chapter.first; level <= chapter.last; ++level) {
            const std::filesystem::path file =
                *folder / "Levels" / ("Level_" + std::to_string(level) + ".json");
            if (!std::filesystem::exists(file)) continue;  // not made yet: a blank cell
            const std::optional<engine::Image> picture = opening.Draw(assets, level, error);
            if (!picture) {
                std::fprintf(stderr, "kelvadi-sheets: level %d: %s\n", level, error.c_str());
                // The level keeps its blank cell and its sheet is still written, but the exit code
                // tells the caller that it is incomplete. A level without a file, skipped above,
                // does not count as a failure.
                status = 1;
                continue;
            }
            sheet.Place(level, *picture);
            ++drawn;
        }
        const std::string path = (std::filesystem::path(outDir) /
                                  ("levels-chapter-" + std::to_string(chapter.number) + ".png"))
                                     .string();
        // Refers to the image inside `sheet`, which lives until the end of this pass.
        const engine::Image& image = sheet.image();
        if (!engine::Screenshot::WritePng(path, image.Width(), image.Height(),
                                          std::span<const uint8_t>(image.Bytes()), error)) {
            std::fprintf(stderr, "kelvadi-sheets: %s\n", error.c_str());
            // Unlike a failed level, a sheet that cannot be written ends the run, and later
            // chapters are not drawn.
            return 1;
        }
        std::printf("%s: levels %d-%d, %d drawn\n", path.c_str(), chapter.first, chapter.last,
                    drawn);
    }
    return status;
}
