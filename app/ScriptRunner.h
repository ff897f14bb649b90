#pragma once
// Plays an automation script (see ScriptCommand.h) on a running game, one
// frame at a time: the frame loop's driver (a window, offscreen, or a test's
// own loop) calls BeforeFrame before each frame, and the runner feeds that
// frame's input through the engine's input layer exactly as the window
// would, or answers `ui`, `state` and `expect` between frames.
//
// Exit statuses: 0 when every line ran, 1 when an expectation failed or a
// command could not be carried out (no such control, no ball to shoot, a
// screenshot not written, the game ended first), 2 for a malformed line.
// Messages name the line and go to `err`; `ui` and `state` write to `out`.
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/ScriptCommand.h"
#include "platform/core/Math.h"

namespace engine {
class Engine;
}

namespace kelvadi {

class ScriptRunner {
  public:
    // Asks the driver to write the picture of the coming frame to the file.
    using ScreenshotRequest = std::function<void(const std::string& file)>;
    // After that frame: empty when the file was written, else the problem.
    using ScreenshotResult = std::function<std::string()>;

    // Seconds (unscaled) a `shoot` waits for a ball to rest in the slingshot.
    static constexpr double kShootWaitSeconds = 10;
    static constexpr int kShootDragFrames = 8;

    ScriptRunner(engine::Engine& engine, std::istream& script, std::ostream& out,
                 std::ostream& err);
    ~ScriptRunner();
    ScriptRunner(const ScriptRunner&) = delete;
    ScriptRunner& operator=(const ScriptRunner&) = delete;

    // Without a picture (no hook), `screenshot` fails naming the line.
    void SetScreenshotHooks(ScreenshotRequest request, ScreenshotResult result);

    // Reads the whole script before anything runs, so that a typo at its
    // end does not waste the play before it. False (status 2, the line
    // named on `err`) for a malformed line. Without it, lines are read one
    // by one as they are needed (a tool feeding standard input).
    bool ReadAhead();

    // Feeds the coming frame. False once the script has ended: no further
    // frame is wanted, and status() holds the result.
    bool BeforeFrame();
    // The frame loop stopped (the window closed) before the script ended:
    // status 1 naming the line it was at. Nothing when it had ended.
    void GameEnded();

    bool finished() const { return m_finished; }
    int status() const { return m_status; }

  private:
    struct Active;

    std::optional<ScriptCommand> NextCommand();
    // Starts a command; false when it is done already (or failed).
    bool Begin(const ScriptCommand& command);
    // Feeds one more frame of the active command; false when it is done.
    bool Advance();
    void Fail(int status, const std::string& message);
    void Finish();

    bool PrepareShot();
    bool ResolvePress(const ScriptCommand& command, engine::Vec2& point);
    void WriteUi();
    void WriteState();
    void CheckExpect(const ScriptCommand& command);
    engine::Vec2 CanvasToScreen(engine::Vec2 canvas) const;

    engine::Engine& m_engine;
    std::istream& m_script;
    std::ostream& m_out;
    std::ostream& m_err;
    ScreenshotRequest m_requestScreenshot;
    ScreenshotResult m_screenshotResult;

    bool m_readAhead = false;
    std::vector<ScriptCommand> m_commands;
    size_t m_next = 0;
    int m_lineNumber = 0;

    std::unique_ptr<Active> m_active;
    bool m_finished = false;
    int m_status = 0;
};

}  // namespace kelvadi
