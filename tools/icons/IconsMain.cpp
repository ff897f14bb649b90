// kelvadi-icons OUTPUT_DIR --name NAME [--size N]...
// Writes the game's icon as OUTPUT_DIR/<N>x<N>/apps/NAME.png for each size
// (by default every size of the hicolor icon theme): the build runs it so
// the installed icons are the game's own picture, drawn in code.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "art/GameIcon.h"
#include "platform/render/Screenshot.h"

int main(int argc, char** argv) {
    std::string outputDir, name;
    std::vector<int> sizes(kelvadi::GameIcon::kThemeSizes.begin(),
                           kelvadi::GameIcon::kThemeSizes.end());
    CLI::App app{"Writes the game's icon as PNG files in the layout of an icon theme"};
    app.add_option("output", outputDir, "The theme folder to write into (e.g. .../hicolor)")
        ->required();
    app.add_option("--name", name, "The icon's name (the application identifier)")->required();
    app.add_option("--size", sizes, "Square sizes in pixels (default: 16 32 48 64 128 256 512)")
        ->check(CLI::Range(1, 4096));
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return app.exit(e) == 0 ? 0 : 2;
    }

    for (const int size : sizes) {
        const std::string dimension = std::to_string(size) + "x" + std::to_string(size);
        const std::filesystem::path folder = std::filesystem::path(outputDir) / dimension / "apps";
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        if (ec) {
            std::fprintf(stderr, "kelvadi-icons: cannot create %s: %s\n", folder.c_str(),
                         ec.message().c_str());
            return 1;
        }
        const engine::Image icon = kelvadi::GameIcon::Draw(size);
        const std::string file = (folder / (name + ".png")).string();
        std::string error;
        if (!engine::Screenshot::WritePng(file, icon.Width(), icon.Height(),
                                          std::span<const uint8_t>(icon.Bytes()), error)) {
            std::fprintf(stderr, "kelvadi-icons: %s\n", error.c_str());
            return 1;
        }
    }
    return 0;
}
