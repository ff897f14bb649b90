#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace kelvadi {

// What the command line asked for.
struct GameOptions {
    bool headless = false;
    std::optional<int64_t> frames;  // end after this many frames
    std::optional<uint64_t> seed;
    bool noLog = false;
    bool verbose = false;                   // the debug lines of the log too
    std::optional<std::string> screenshot;  // PNG of the last frame's picture
    int windowWidth = 0;                    // 0: the default portrait size
    int windowHeight = 0;
    bool gallery = false;               // the widget and picture gallery instead of the game
    std::optional<std::string> assets;  // --assets: the one folder to read data files from
    std::filesystem::path
        assetFolder;  // where they were found (GameAssetFolder), before the game runs

    // The game.
    std::optional<int> play;               // start this level directly
    std::optional<std::string> levelFile;  // play this level file (as level `play`, or its number)
    std::optional<std::string> store;      // the preference database
    std::optional<std::string> analyticsLog;  // the file analytics reports go to
    bool clearPlayer = false;                 // development switches of the root object
    bool showLine = false;
    bool unlockLevels = false;
    bool skipLoading = false;  // straight into the main scene

    // The automation driver: a script of inputs and checks ("-": standard
    // input), in the window or, with --headless, offscreen.
    std::optional<std::string> script;

    // The shot driver (headless): one scripted shot, one report.
    std::optional<float> shot;  // the slingshot's angle in degrees
    bool hint = false;          // the level's own hint, played as a skip plays it
    float pull = 1;
    std::optional<float> releaseAt;  // seconds after the first ball is loaded
    float timeLimit = 60;
    bool json = false;
    bool trace = false;  // one JSON line per game event before the report
};

}  // namespace kelvadi
