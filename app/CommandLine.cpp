/*
 * Turns the command line into a GameOptions and starts the game with it. The game's options are
 * bound to fields or small functions, which CLI11 fills in while parsing. Combinations that the
 * parser is not told about are then tested by hand, and a failed test ends the run with a message
 * on standard error. The asset folder is looked up last and stored in the options for RunGame.
 * Status 2 stands for wrong usage, 1 for no asset folder; otherwise the status comes from RunGame
 * or, for help and version, from CLI11.
 */
#include "app/CommandLine.h"

#include <CLI/CLI.hpp>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "app/GameAssetFolder.h"
#include "app/GameOptions.h"
#include "app/GameRunner.h"

namespace kelvadi {

int RunFromCommandLine(int argc, char** argv) {
    // CLI11 keeps references to these fields and writes them during the parse, so the object has
    // to stay in scope until parse returns.
    GameOptions options;
    CLI::App app{"Kelvadi, a physics puzzle game"};
    app.set_version_flag("--version", KELVADI_VERSION, "Print the version and exit");
    app.add_flag("--headless", options.headless,
                 "No window and no audio device; frames run as fast as they can");
    app.add_option("--frames", options.frames, "End the game after N frames (N >= 0)")
        ->each([](const std::string& v) {
            // The sign is looked for in the raw text, so -5 is refused, and so is -0.
            if (!v.empty() && v[0] == '-')
                throw CLI::ValidationError("must be 0 or more, got " + v);
        });
    app.add_option("--seed", options.seed, "Seed of the game's random numbers (repeatable runs)");
    app.add_flag("--gallery", options.gallery, "Show every widget and picture instead of the game");
    app.add_option("--play", options.play, "Start level N directly (1..250)")
        ->check(CLI::Range(1, 250));
    app.add_option("--level-file", options.levelFile, "Play this level file (in place of --play N)")
        ->check(CLI::ExistingFile);
    app.add_option("--assets", options.assets,
                   "Read the game's data files from DIR only (default: beside the program, then "
                   "the installed data folder)")
        ->option_text("DIR");
    app.add_option("--store", options.store,
                   "The preference database to use (default: the player's data folder)");
    app.add_option("--analytics-log", options.analyticsLog,
                   "Append the analytics reports, one JSON line each, to FILE (default: the "
                   "player's state folder; headless runs keep none unless asked)")
        ->option_text("FILE");
    app.add_flag("--clear-player", options.clearPlayer,
                 "Erase every stored preference at start (a fresh player)");
    app.add_flag("--show-line", options.showLine,
                 "Draw the aiming preview's whole reflected path (developer view)");
    app.add_flag("--unlock-levels", options.unlockLevels, "Treat every level as unlocked");
    app.add_flag("--skip-loading", options.skipLoading,
                 "Start in the main scene, without the loading bar");
    // The range allows a full turn either way, so -90 and 270 name the same direction. The
    // returned pointer is kept for the exclusions below.
    auto* shot = app.add_option("--shot", options.shot,
                                "Headless: shoot at ANGLE degrees (counter-clockwise, 0 = up) and "
                                "report the outcome")
                     ->check(CLI::Range(-360.0f, 360.0f));
    auto* hint = app.add_flag("--hint", options.hint,
                              "Headless: play the level's own hint as a skip does and report");
    // An exclusion makes the parse itself fail when both options are given, which ends in status
    // 2.
    shot->excludes(hint);
    // CLI::Range includes both of its ends, so a small positive lower bound stands in for "more
    // than 0".
    app.add_option("--pull", options.pull, "How far the shot driver pulls, 0 < P <= 1 (default 1)")
        ->check(CLI::Range(0.0001f, 1.0f));
    app.add_option("--release-at", options.releaseAt,
                   "Shot driver: the first ball leaves SECONDS of game time after the slingshot "
                   "loaded it, about when a skip with that timeStart releases it (at least the "
                   "pull's own time, 0.5 s unless the level's timeStart says otherwise)")
        ->option_text("SECONDS")
        ->check(CLI::Range(0.0f, 3600.0f));
    app.add_option("--time-limit", options.timeLimit,
                   "Seconds of game time the shot driver waits (default 60)")
        ->check(CLI::Range(0.1f, 3600.0f));
    app.add_flag("--json", options.json, "Print the shot driver's report as one JSON object");
    app.add_flag("--trace", options.trace,
                 "Shot driver: print one JSON line per game event (star, block broken, push "
                 "started/landed/settled, trap, pick-up, ball ended, verdict) with its game time");
    // There is no ExistingFile check here, because - for standard input would fail it; the file is
    // tested after the parse instead.
    auto* script =
        app.add_option("--script", options.script,
                       "Run the automation script FILE (or - for standard input): one command a "
                       "line (frames, wait, tap, press, key, drag, shoot, screenshot, ui, state, "
                       "expect); see docs/automation.md")
            ->option_text("FILE");
    script->excludes(shot)->excludes(hint);
    app.add_flag("--no-log", options.noLog, "Silence the debug log (errors are still written)");
    app.add_flag("--verbose", options.verbose,
                 "Write the developer's debug lines to the log too (frames run, window, audio, "
                 "timings)");
    app.add_option("--screenshot", options.screenshot,
                   "Write a PNG of the game's picture after the last frame (of --frames N); "
                   "with --headless it is drawn offscreen");
    // One text fills two fields, so a function takes the value. It runs inside parse, while the
    // captured options are still alive.
    app.add_option_function<std::string>(
        "--window-size",
        [&options](const std::string& v) {
            int w = 0, h = 0;
            char end = 0;
            // The count must be exactly 2: "540x960" fills w and h, "540" fills only w, and
            // "540x960px" also fills end and gives 3. Each side must lie in 1 to 16384.
            if (std::sscanf(v.c_str(), "%dx%d%c", &w, &h, &end) != 2 || w <= 0 || h <= 0 ||
                w > 16384 || h > 16384)
                throw CLI::ValidationError("--window-size",
                                           "expected WIDTHxHEIGHT such as 540x960, got " + v);
            // Stored only after the test, so a refused text leaves the default size as it was.
            options.windowWidth = w;
            options.windowHeight = h;
        },
        "Window size in screen points, WIDTHxHEIGHT (default 540x960)");
    // The help and version exceptions derive from ParseError, so they must be caught before it;
    // otherwise asking for help would return 2.
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::CallForVersion& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        // Called for the message it prints; its own code varies with the kind of error and is
        // dropped in favour of one fixed status.
        app.exit(e);
        return 2;  // an unknown option or a malformed value
    }
    if (options.trace && !options.shot && !options.hint) {
        std::fprintf(stderr, "--trace traces the shot driver: add --shot ANGLE or --hint\n");
        return 2;
    }
    if (options.releaseAt && !options.shot && !options.hint) {
        std::fprintf(stderr,
                     "--release-at times the shot driver's shot: add --shot ANGLE or --hint\n");
        return 2;
    }
    // Needed for traced shots too: --trace --shot 10 passes the trace test above and stops here
    // when --headless is missing.
    if ((options.shot || options.hint) && !options.headless) {
        std::fprintf(stderr, "--shot and --hint run headless: add --headless\n");
        return 2;
    }
    if (options.script) {
        // The script decides how long the game runs and when it is drawn.
        const char* clash = options.frames       ? "--frames"
                            : options.screenshot ? "--screenshot"
                            : options.gallery    ? "--gallery"
                                                 : nullptr;
        // One clash is named at a time: with both --frames and --gallery given, the message speaks
        // of --frames.
        if (clash) {
            std::fprintf(stderr,
                         "--script runs the game itself: drop %s (a script has the "
                         "commands frames and screenshot)\n",
                         clash);
            return 2;
        }
        // A folder is refused as well as a missing name, since only a regular file passes.
        if (*options.script != "-" && !std::filesystem::is_regular_file(*options.script)) {
            std::fprintf(stderr, "--script: no such file: %s\n", options.script->c_str());
            return 2;
        }
    }
    // A NaN compares false with both ends of a range, so a range comparison alone does not stop
    // it.
    if (options.shot && !std::isfinite(*options.shot)) {
        std::fprintf(stderr, "--shot: the angle must be a finite number\n");
        return 2;
    }
    std::string error;
    const auto assetFolder = GameAssetFolder::Find(options.assets, error);
    if (!assetFolder) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    options.assetFolder = *assetFolder;
    return RunGame(options);
}

}  // namespace kelvadi
