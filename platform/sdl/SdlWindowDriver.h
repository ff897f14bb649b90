#pragma once
// Runs the frame loop in a real window (the counterpart of HeadlessDriver),
// or offscreen with no window at all for headless screenshots.
//
// In a window: events are read before each frame; the left mouse button and
// the first touch are the primary pointer; keys and game-controller buttons
// become navigation actions (NavigationForKey, NavigationForControllerButton:
// Escape, a phone's back key and B are the back key, P and Start pause);
// controllers are opened as SDL reports them added; F11 and Alt+Enter toggle desktop fullscreen,
// closing the window ends the game after the current frame, and losing focus, being minimised or
// sent to the background pauses the application. Frames are paced at the target frame rate: vsync
// is asked for and, where it is honoured, paces alone; elsewhere the loop sleeps to its frame cap
// (see FramePacer). The measured frame time is what the engine gets.
//
// Pointer positions reach the engine in viewport pixels (see GameViewport),
// converted from window points on HiDPI screens. A press in the letterbox
// bars is ignored: it is not on the game. Once a press has started in the
// viewport, moves and the release are clamped onto the viewport's edge, so a
// drag that strays into a bar still moves and ends.
//
// Offscreen: SDL's software renderer on a surface of the asked size, a fixed
// frame time like HeadlessDriver's and no pacing, so a run repeats.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/art/Image.h"
#include "platform/core/Math.h"
#include "platform/input/NavigationAction.h"
#include "platform/render/RenderDevice.h"
#include "platform/sdl/FramePacer.h"

struct SDL_Window;
struct _SDL_GameController;
union SDL_Event;

namespace engine {

class Engine;
class SdlRenderDevice;

struct SdlWindowOptions {
    // Window size in screen points; offscreen, the surface's size in pixels.
    int width = 540;
    int height = 960;
    bool offscreen = false;
    bool fullscreen = false;
    // Shrinks the window (keeping its shape) when it would not fit the
    // display's usable area.
    bool fitToDisplay = false;
    std::string title = "Kelvadi";
    // The window's icon (title bar, task switcher); none when empty.
    Image icon;
};

class SdlWindowDriver {
  public:
    static constexpr int kDefaultFrameRate = 60;
    // The frame time of an offscreen run, the same as a headless one.
    static constexpr double kOffscreenFrameTime = 1.0 / 60.0;

    enum class ScreenshotState { None, Pending, Written, Failed };

    explicit SdlWindowDriver(Engine& engine);
    ~SdlWindowDriver();
    SdlWindowDriver(const SdlWindowDriver&) = delete;
    SdlWindowDriver& operator=(const SdlWindowDriver&) = delete;

    // Starts SDL's video (windowed only) and opens the window and its
    // renderer, or the offscreen target. Returns false with the reason in
    // `error`; nothing stays open then. Opening twice is refused, and so is
    // a window with no display to show it, unless SDL_VIDEODRIVER asks for
    // SDL's offscreen (or dummy) driver by name.
    bool Open(const SdlWindowOptions& options, std::string& error);
    bool isOpen() const { return m_device != nullptr; }
    bool offscreen() const { return m_offscreen; }
    // Valid once Open succeeded.
    RenderDevice& device() const;

    // Frames per second the loop is capped at; 0 or less: no cap of its own
    // (vsync alone, when honoured). The engine's target frame rate (the game
    // sets it there).
    void SetTargetFrameRate(int framesPerSecond);
    int targetFrameRate() const;
    // How the loop currently waits between frames.
    FramePacer::Mode pacing() const { return m_pacer.mode(); }

    // Writes a PNG of the game's viewport (9:16, letterbox bars excluded)
    // after frame `afterFrame` (counted from 1), or after the last frame of
    // the run when negative. A failure is logged as an error and leaves
    // screenshotState() at Failed; so does a run that ends before the frame.
    void SetScreenshot(std::string path, int64_t afterFrame = -1);
    ScreenshotState screenshotState() const { return m_screenshotState; }
    // Writes the next frame drawn as a PNG at `path`, then tells `done`
    // whether it could (with the reason when not). One at a time: a new
    // request replaces a waiting one, which is told it failed.
    using CaptureDone = std::function<void(bool written, const std::string& error)>;
    void CaptureNextFrame(std::string path, CaptureDone done);

    // Runs frames until `maxFrames` have run (negative: until the game
    // quits or the window is closed). `beforeFrame`, when set, runs before
    // each frame with its index. Each frame: events, the engine's screen
    // size set to the viewport's, Engine::RunFrame (whose render hook draws),
    // the screenshot if due, present, pacing. Returns the frames run.
    int64_t Run(int64_t maxFrames, const std::function<void(int64_t)>& beforeFrame = {});

    void SetFullscreen(bool fullscreen);
    bool fullscreen() const { return m_fullscreen; }
    // The viewport in target pixels, as of the last frame (or Open).
    RectI viewport() const { return m_viewport; }

    // How keys (an SDL key code with its modifiers) and SDL game-controller
    // buttons map to navigation actions; nothing for the others.
    static std::optional<NavigationAction> NavigationForKey(int key, int modifiers);
    static std::optional<NavigationAction> NavigationForControllerButton(int button);
    // The game controllers open now.
    size_t controllerCount() const { return m_controllers.size(); }

  private:
    enum class PointerSource { None, Mouse, Touch };

    void Close();
    // False, with the reason, when SDL's video has no display of its own
    // (it fell back to drawing nowhere) and that was not asked for.
    static bool HasDisplay(std::string& error);
    void SetWindowIcon(const Image& icon);
    void PumpEvents();
    void HandleEvent(const SDL_Event& event);
    void UpdateViewport();
    // Actions that move the focus, repeated while their key is held.
    static bool IsStepAction(NavigationAction action);
    void OpenController(int deviceIndex);
    void CloseController(int instanceId);
    void UpdatePaused();
    // Window points (or, for touches, fractions of the window) to target
    // pixels.
    Vec2 WindowPointToTarget(float x, float y) const;
    void PointerDown(PointerSource source, int64_t finger, Vec2 target);
    void PointerMove(PointerSource source, int64_t finger, Vec2 target);
    void PointerUp(PointerSource source, int64_t finger, Vec2 target);
    void WaitForNextFrame();
    // Seconds per refresh of the window's display; 0 when unknown.
    double DisplayPeriod() const;
    void TakeScreenshot();

    Engine& m_engine;
    SDL_Window* m_window = nullptr;
    std::unique_ptr<SdlRenderDevice> m_device;
    bool m_videoStarted = false;
    bool m_controllersStarted = false;
    std::vector<_SDL_GameController*> m_controllers;
    bool m_offscreen = false;
    bool m_fullscreen = false;
    RectI m_viewport;

    PointerSource m_pointerSource = PointerSource::None;
    int64_t m_pointerFinger = 0;

    bool m_focused = true;
    bool m_minimized = false;
    bool m_background = false;

    FramePacer m_pacer;
    double m_displayPeriod = 0;  // seconds per refresh; 0: unknown

    std::string m_screenshotPath;
    int64_t m_screenshotFrame = -1;
    std::string m_capturePath;
    CaptureDone m_captureDone;
    ScreenshotState m_screenshotState = ScreenshotState::None;
};

}  // namespace engine
