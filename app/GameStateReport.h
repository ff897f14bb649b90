#pragma once
// The game's state as a script or a tool reads it: which screen shows, the
// level being played, the player's stored progress, the open dialogs and
// the play's verdict, as one JSON object (the automation driver's `state`).
#include <nlohmann/json.hpp>
#include <string>

namespace engine {
class Engine;
}

namespace kelvadi {

class GameStateReport {
  public:
    // {"screen": "play", "levelSelect": 1, "level_stars": 0, "unlocked": 1,
    //  "stars_total": 0, "points": 0, "hints": 0, "skips": 0,
    //  "dialogs": [], "verdict": "none"}; the counters are read from the
    // store, so they are what a new start would see.
    static nlohmann::ordered_json Capture(const engine::Engine& engine);

    // "loading", "home", "play", "results" (the results screen is up),
    // "lose" (the lose screen or a too-hard dialog is up), or the name of
    // another scene.
    static std::string ScreenName(const engine::Engine& engine);
    // "win", "lose" or "none" (no level played, or still playing).
    static std::string Verdict();
};

}  // namespace kelvadi
