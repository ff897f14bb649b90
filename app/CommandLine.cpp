#include "app/CommandLine.h"

#include <CLI/CLI.hpp>

#include <cstdio>

#include "app/GameOptions.h"
#include "app/GameRunner.h"

namespace kelvadi {

int RunFromCommandLine(int argc, char** argv) {
    GameOptions options;
    CLI::App app{"Kelvadi, a physics puzzle game"};
    app.set_version_flag("--version", KELVADI_VERSION, "Print the version and exit");
    app.add_flag("--headless", options.headless, "No window and no audio device; frames run as fast as they can");
    app.add_option("--frames", options.frames, "End the game after N frames (N >= 0)")
        ->each([](const std::string& v) {
            if (!v.empty() && v[0] == '-') throw CLI::ValidationError("must be 0 or more, got " + v);
        });
    app.add_option("--seed", options.seed, "Seed of the game's random numbers (repeatable runs)");
    app.add_flag("--gallery", options.gallery, "Show every widget and picture instead of the game");
    app.add_option("--play", options.play, "Start level N directly (1..250)")->check(CLI::Range(1, 250));
    app.add_option("--level-file", options.levelFile, "Play this level file (in place of --play N)")
        ->check(CLI::ExistingFile);
    app.add_option("--store", options.store, "The preference database to use (default: the player's data folder)");
    app.add_flag("--clear-player", options.clearPlayer, "Erase every stored preference at start (a fresh player)");
    app.add_flag("--show-line", options.showLine, "Draw the aiming preview's whole reflected path (developer view)");
    app.add_flag("--unlock-levels", options.unlockLevels, "Treat every level as unlocked");
    app.add_flag("--skip-loading", options.skipLoading, "Start in the main scene, without the loading bar");
    app.add_flag("--no-log", options.noLog, "Silence the debug log (errors are still written)");
    app.add_option("--screenshot", options.screenshot,
                   "Write a PNG of the game's picture after the last frame (of --frames N); "
                   "with --headless it is drawn offscreen");
    app.add_option_function<std::string>(
        "--window-size",
        [&options](const std::string& v) {
            int w = 0, h = 0;
            char end = 0;
            if (std::sscanf(v.c_str(), "%dx%d%c", &w, &h, &end) != 2 || w <= 0 || h <= 0 ||
                w > 16384 || h > 16384)
                throw CLI::ValidationError("--window-size",
                                           "expected WIDTHxHEIGHT such as 540x960, got " + v);
            options.windowWidth = w;
            options.windowHeight = h;
        },
        "Window size in screen points, WIDTHxHEIGHT (default 540x960)");
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::CallForVersion& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        app.exit(e);
        return 2;  // an unknown option or a malformed value
    }
    return RunGame(options);
}

}  // namespace kelvadi
