#pragma once
// One line of an automation script (`kelvadi --script FILE`), read without
// touching the game: tests and tools check a script before anything runs.
//
//   frames N                    run N frames
//   wait SECONDS                run until SECONDS of game time have passed
//   tap X Y                     press and release at a point of the canvas
//   press NAME                  tap the centre of the visible control named
//                               NAME, or showing the text NAME
//   key NAME                    the key's navigation action for one frame:
//                               escape (back), enter (space), tab,
//                               shift+tab, up, down, left, right, p
//   drag X1 Y1 X2 Y2 [FRAMES]   press, move over FRAMES frames, release
//   shoot ANGLE [PULL]          pull the slingshot toward ANGLE and let go
//   screenshot FILE             a PNG of the picture after the next frame
//   ui                          one JSON line per visible UI element
//   state                       one JSON line of the game's state
//   expect KEY VALUE            the state's KEY must be VALUE
//
// Points are canvas units (1080 x 1920) from the top-left corner, y down.
// A word starting with # begins a comment; blank lines are allowed.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Math.h"
#include "platform/input/NavigationAction.h"

namespace kelvadi {

struct ScriptCommand {
    enum class Kind { Frames, Wait, Tap, Press, Key, Drag, Shoot, Screenshot, Ui, State, Expect };

    static constexpr float kCanvasWidth = 1080;
    static constexpr float kCanvasHeight = 1920;
    static constexpr int64_t kDefaultDragFrames = 10;

    Kind kind = Kind::Frames;
    int line = 0;        // 1-based, in the script
    std::string source;  // the line as written, for messages

    int64_t frames = 0;  // Frames; Drag: the moves between press and release
    double seconds = 0;  // Wait
    engine::Vec2 from;   // Tap, Drag
    engine::Vec2 to;     // Drag
    float angle = 0;     // Shoot: degrees, counter-clockwise, 0 = up
    float pull = 1;      // Shoot: (0, 1]
    engine::NavigationAction action = engine::NavigationAction::Back;  // Key
    // Press: the control's name or text; Screenshot: the file; Expect: the
    // state's key.
    std::string name;
    std::string value;  // Expect: as written (JSON when it reads as JSON)

    // "line 3 (tap 10): ..." for a message about this command.
    std::string Where() const;
};

// What a key does to the game, as the window reads the keyboard: escape,
// esc and back go back; enter, return and space press; tab and shift+tab
// step forward and back; up, down, left and right; p (or start) pauses.
// Case-insensitive; nothing for another name.
std::optional<engine::NavigationAction> NavigationForKeyName(std::string_view name);

// Reads one line. Nothing for a blank or comment line; a malformed line
// leaves `error` naming its number, its text and what is wrong.
std::optional<ScriptCommand> ParseScriptLine(std::string_view text, int line, std::string& error);

}  // namespace kelvadi
