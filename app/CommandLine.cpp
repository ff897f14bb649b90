#include "app/CommandLine.h"

#include <CLI/CLI.hpp>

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
    app.add_flag("--no-log", options.noLog, "Silence the debug log (errors are still written)");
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
