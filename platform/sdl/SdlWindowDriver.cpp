/*
 * Opens an SDL window, or an offscreen software surface, and drives the engine's frames in it. Run
 * is the centre: a pass reads SDL events, refits the viewport, runs one engine frame, takes a
 * picture if one is due, presents and waits; offscreen passes skip the events and the wait. The
 * event handlers turn keys, controller buttons, mouse and touch into calls on the engine's input,
 * and fold focus, minimising and background into a single paused flag. Open must succeed before
 * Run or device() is used, and Close releases whatever part Open managed to start. A non-null
 * m_device is what marks the driver as open.
 */
#include "platform/sdl/SdlWindowDriver.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/render/GameViewport.h"
#include "platform/render/Screenshot.h"
#include "platform/sdl/SdlRenderDevice.h"

namespace engine {

// Sections: opening and closing, the frame loop, events, pointer, pacing.

// ------------------------------------------------------ opening and closing

SdlWindowDriver::SdlWindowDriver(Engine& engine) : m_engine(engine) {}

SdlWindowDriver::~SdlWindowDriver() {
    Close();
}

RenderDevice& SdlWindowDriver::device() const {
    // Dereferences without a check: m_device is null before Open succeeds and after Close.
    return *m_device;
}

bool SdlWindowDriver::Open(const SdlWindowOptions& options, std::string& error) {
    if (isOpen()) {
        error = "the window is already open";
        return false;
    }
    // Checked before anything is started, so there is nothing to undo here. The fit below also
    // divides by both numbers.
    if (options.width <= 0 || options.height <= 0) {
        error = "the window size must be positive, got " + std::to_string(options.width) + "x" +
                std::to_string(options.height);
        return false;
    }
    // Kept for the driver's whole run: Run reads it to choose the fixed frame time and to leave
    // out events and pacing.
    m_offscreen = options.offscreen;
    if (m_offscreen) {
        // SDL's software renderer needs no video subsystem, so this works on
        // a machine with no display at all.
        m_device = SdlRenderDevice::CreateOffscreen(options.width, options.height, error);
        if (!m_device) return false;
        UpdateViewport();
        return true;
    }

    // Audio is started by whoever plays sound; only video and events here.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("SDL video could not start: ") + SDL_GetError();
        return false;
    }
    // Recorded at once, so that a Close from one of the failures below shuts the video subsystem
    // down again.
    m_videoStarted = true;
    // Game controllers are a comfort, not a need: without them the game
    // still plays by mouse and keyboard.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0)
        m_controllersStarted = true;
    else
        Log::Warning("game controllers unavailable: {}", SDL_GetError());
    // Has to follow the video start, because SDL names no current driver before it, and precede
    // the window, which a driver that shows nothing would create without complaint.
    if (!HasDisplay(error)) {
        Close();
        return false;
    }

    int width = options.width, height = options.height;
    SDL_Rect usable;
    // One scale serves both sides, so the shape is kept, and the 1.0 means a window is never
    // enlarged. For 540x960 on a usable area of 1366x768 the ratios are 1350/540 = 2.5 and 720/960
    // = 0.75, so the window becomes 405x720. The floor of 0.1 keeps the scale positive on an area
    // smaller than the room left for the frame.
    if (options.fitToDisplay && SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 &&
        usable.h > 0) {
        // Leave room for the window's frame and title bar.
        const double fit = std::min({1.0, std::max(0.1, (usable.w - 16.0) / width),
                                     std::max(0.1, (usable.h - 48.0) / height)});
        width = std::max(1, static_cast<int>(width * fit));
        height = std::max(1, static_cast<int>(height * fit));
    }
    // With high DPI allowed the drawable can have more pixels than the window has points: 540x960
    // points are 1080x1920 pixels at a scale of 2. That is why mouse positions go through
    // WindowPointToTarget.
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    m_window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!m_window) {
        error = std::string("the window could not be created: ") + SDL_GetError();
        Close();
        return false;
    }
    // The smallest size has the 9:16 shape of the game.
    SDL_SetWindowMinimumSize(m_window, 90, 160);
    if (!options.icon.IsEmpty()) SetWindowIcon(options.icon);
    m_fullscreen = options.fullscreen;
    // The renderer belongs to the window, so it is created after it and destroyed before it in
    // Close.
    m_device = SdlRenderDevice::CreateForWindow(m_window, error);
    if (!m_device) {
        Close();
        return false;
    }
    Log::Debug("window {}x{} with the {} renderer", width, height, m_device->rendererName());
    // Needs the window, since the refresh rate is that of the display the window landed on.
    m_displayPeriod = DisplayPeriod();
    m_pacer.Reprobe();
    // Gives viewport() a value before the first frame has run.
    UpdateViewport();
    return true;
}

bool SdlWindowDriver::HasDisplay(std::string& error) {
    // With no display SDL falls back to a driver that shows nothing, and the
    // game would run unseen for ever. That is only right when it was asked
    // for by name (the test suite draws offscreen on purpose).
    const char* driver = SDL_GetCurrentVideoDriver();
    // SDL returns null when no driver is active, and a std::string must not be built from null.
    const std::string current = driver ? driver : "";
    if (current != "offscreen" && current != "dummy") return true;
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    // The fallback is accepted only if the environment names the same driver, in any letter case.
    // "dummy" running while "x11" was asked for still counts as having no display.
    if (asked && SDL_strcasecmp(asked, current.c_str()) == 0) return true;
    const char* x11 = SDL_getenv("DISPLAY");
    const char* wayland = SDL_getenv("WAYLAND_DISPLAY");
    // A variable that is set but empty counts as not set. When both are filled in, the message
    // names DISPLAY.
    if ((x11 && *x11) || (wayland && *wayland)) {
        error =
            std::string("the display ") + (x11 && *x11 ? x11 : wayland) + " could not be opened";
    } else {
        error = "no display to show the window on (neither DISPLAY nor WAYLAND_DISPLAY is set)";
    }
    error += "; run with --headless to play without a window";
    return false;
}

// Expects m_window to exist and the icon to hold pixels; Open checks both before calling. RGBA32
// means the bytes lie in the order R, G, B, A whatever the machine's endianness, and the stride
// tells SDL where each row begins. The cast is there because SDL's parameter is not const.
void SdlWindowDriver::SetWindowIcon(const Image& icon) {
    // SDL copies the pixels, so the surface may borrow them for the call.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint8_t*>(icon.Bytes().data()), icon.Width(), icon.Height(), 32,
        static_cast<int>(icon.Stride()), SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        // A missing icon is cosmetic; the game plays on.
        Log::Warning("the window icon could not be set: {}", SDL_GetError());
        return;
    }
    SDL_SetWindowIcon(m_window, surface);
    // Frees the surface alone: pixels handed in by the caller stay the caller's, here the Image's.
    SDL_FreeSurface(surface);
}

// Serves the destructor and the failure paths of Open, so each step copes with a part that was
// never started. Handles are closed before the subsystem they came from, and the renderer before
// its window. Pointers and flags are cleared on the way, so a second call finds nothing left to
// release.
void SdlWindowDriver::Close() {
    for (SDL_GameController* c : m_controllers) SDL_GameControllerClose(c);
    m_controllers.clear();
    if (m_controllersStarted) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    m_controllersStarted = false;
    m_device.reset();
    if (m_window) SDL_DestroyWindow(m_window);
    m_window = nullptr;
    if (m_videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    m_videoStarted = false;
}

void SdlWindowDriver::SetFullscreen(bool fullscreen) {
    // Offscreen there is no window, so the request is dropped.
    if (!m_window || fullscreen == m_fullscreen) return;
    if (SDL_SetWindowFullscreen(m_window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Warning("fullscreen could not be switched: {}", SDL_GetError());
        return;
    }
    // Changed only once SDL has agreed, so after a failure the next toggle attempts the same
    // switch again.
    m_fullscreen = fullscreen;
}

// Replaces an earlier request, finished or not, and starts its state afresh. An empty path cancels
// it.
void SdlWindowDriver::SetScreenshot(std::string path, int64_t afterFrame) {
    m_screenshotPath = std::move(path);
    m_screenshotFrame = afterFrame;
    m_screenshotState = m_screenshotPath.empty() ? ScreenshotState::None : ScreenshotState::Pending;
}

void SdlWindowDriver::CaptureNextFrame(std::string path, CaptureDone done) {
    // The callback doubles as the mark of a waiting request: Run looks at m_captureDone, not at
    // the path, so a request with an empty `done` writes no picture.
    if (m_captureDone) m_captureDone(false, "a newer picture was asked for");
    m_capturePath = std::move(path);
    m_captureDone = std::move(done);
}

// ---------------------------------------------------------- the frame loop

void SdlWindowDriver::UpdateViewport() {
    m_viewport = GameViewport::Fit(m_device->targetWidth(), m_device->targetHeight());
}

int64_t SdlWindowDriver::Run(int64_t maxFrames, const std::function<void(int64_t)>& beforeFrame) {
    if (!isOpen()) {
        Log::Error("the frame loop cannot run: the window is not open");
        return 0;
    }
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    // Zero stands for "no earlier frame to measure from", at the start and after a pause.
    uint64_t previousStart = 0;
    int64_t frame = 0;
    // The quit request is looked at between frames only, so a quit that arrives with the events
    // still lets that frame finish and be presented. A maxFrames of 0 runs nothing.
    while ((maxFrames < 0 || frame < maxFrames) && !m_engine.quitRequested()) {
        const uint64_t start = SDL_GetPerformanceCounter();
        // The first frame after a pause is timed afresh: the gap since the
        // last paused frame belongs to the pause.
        if (m_engine.applicationPaused()) previousStart = 0;
        if (!m_offscreen) PumpEvents();
        // Follows the events, so a resize read just now already shapes this frame.
        UpdateViewport();
        m_engine.SetScreenSize(m_viewport.w, m_viewport.h);
        if (beforeFrame) beforeFrame(frame);

        double delta = kOffscreenFrameTime;
        if (!m_offscreen) {
            // With no earlier frame one nominal period is used, 1/60 s at a target of 60.
            // Otherwise it is the time from start to start, which includes drawing and the wait.
            delta = previousStart == 0 ? 1.0 / std::max(1, m_engine.targetFrameRate())
                                       : static_cast<double>(start - previousStart) / frequency;
            previousStart = start;
        }
        m_engine.RunFrame(delta);
        // Counted before the picture checks, so frame numbers there begin at 1, while beforeFrame
        // was given an index from 0.
        ++frame;

        // The frame is drawn but not yet presented: after presenting, the
        // back buffer's content is undefined.
        if (m_screenshotState == ScreenshotState::Pending) {
            // With maxFrames at 3 this is true in the third pass. A quit asked for during the
            // events or by the frame itself also makes this the last one, as the loop condition
            // will then fail.
            const bool last = frame == maxFrames || m_engine.quitRequested();
            if (m_screenshotFrame < 0 ? last : frame == m_screenshotFrame) TakeScreenshot();
        }
        if (m_captureDone) {
            // The request is taken out before the callback runs, so `done` may call
            // CaptureNextFrame for the following frame without its own request being reported as
            // replaced. The explicit null is needed because a moved-from std::function is not
            // guaranteed to be empty.
            CaptureDone done = std::move(m_captureDone);
            m_captureDone = nullptr;
            std::string error;
            const bool written = Screenshot::Capture(*m_device, m_viewport, m_capturePath, error);
            done(written, error);
        }
        m_device->Present();
        if (!m_offscreen) WaitForNextFrame();
    }
    // The awaited frame never came, for example frame 10 in a run of 5. Marking it failed keeps
    // the caller from seeing Pending after the run.
    if (m_screenshotState == ScreenshotState::Pending) {
        m_screenshotState = ScreenshotState::Failed;
        Log::Error("screenshot {} not written: the run ended after {} frames, before frame {}",
                   m_screenshotPath, frame, m_screenshotFrame);
    }
    return frame;
}

// Both outcomes leave the Pending state, so Run attempts the picture once and does not retry on
// later frames.
void SdlWindowDriver::TakeScreenshot() {
    std::string error;
    if (Screenshot::Capture(*m_device, m_viewport, m_screenshotPath, error)) {
        m_screenshotState = ScreenshotState::Written;
        Log::Info("screenshot written to {}", m_screenshotPath);
    } else {
        m_screenshotState = ScreenshotState::Failed;
        Log::Error("{}", error);
    }
}

// ----------------------------------------------------------------- events

std::optional<NavigationAction> SdlWindowDriver::NavigationForKey(int key, int modifiers) {
    // Modifiers matter for Tab alone. Alt+Enter would come out as Submit here, so HandleEvent
    // picks out the fullscreen keys before it asks.
    switch (key) {
        case SDLK_UP:
            return NavigationAction::Up;
        case SDLK_DOWN:
            return NavigationAction::Down;
        case SDLK_LEFT:
            return NavigationAction::Left;
        case SDLK_RIGHT:
            return NavigationAction::Right;
        case SDLK_TAB:
            return (modifiers & KMOD_SHIFT) ? NavigationAction::Previous : NavigationAction::Next;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
        case SDLK_SPACE:
            return NavigationAction::Submit;
        case SDLK_ESCAPE:
        // The back key of Android phones.
        case SDLK_AC_BACK:
            return NavigationAction::Back;
        case SDLK_p:
            return NavigationAction::Pause;
        default:
            return std::nullopt;
    }
}

std::optional<NavigationAction> SdlWindowDriver::NavigationForControllerButton(int button) {
    // SDL's mapping names the buttons by their place on a standard pad, so A
    // is the lower face button whatever the maker printed on it.
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            return NavigationAction::Submit;
        case SDL_CONTROLLER_BUTTON_B:
            return NavigationAction::Back;
        case SDL_CONTROLLER_BUTTON_START:
            return NavigationAction::Pause;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return NavigationAction::Up;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return NavigationAction::Down;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return NavigationAction::Left;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return NavigationAction::Right;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            return NavigationAction::Previous;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return NavigationAction::Next;
        // Sticks and triggers are axes to SDL, not buttons, so they never arrive here.
        default:
            return std::nullopt;
    }
}

bool SdlWindowDriver::IsStepAction(NavigationAction action) {
    switch (action) {
        case NavigationAction::Up:
        case NavigationAction::Down:
        case NavigationAction::Left:
        case NavigationAction::Right:
        case NavigationAction::Next:
        case NavigationAction::Previous:
            return true;
        // An action not listed above counts as a single press, so its key's auto-repeat is
        // ignored.
        default:
            return false;
    }
}

void SdlWindowDriver::OpenController(int deviceIndex) {
    // A device index is only a place in SDL's current list and shifts as devices come and go. The
    // instance id read next stays with the device while it is connected, so it is used for
    // comparing. Joysticks SDL has no controller mapping for are passed over.
    if (!m_controllersStarted || !SDL_IsGameController(deviceIndex)) return;
    // SDL reports the controllers present at start-up as added too; one
    // already open is not opened twice.
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    for (SDL_GameController* c : m_controllers)
        if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c)) == id) return;
    if (SDL_GameController* c = SDL_GameControllerOpen(deviceIndex)) {
        // The list owns the handle; CloseController or Close gives it back.
        m_controllers.push_back(c);
        Log::Info("game controller connected: {}",
                  SDL_GameControllerName(c) ? SDL_GameControllerName(c) : "unnamed");
    } else {
        Log::Warning("a game controller could not be opened: {}", SDL_GetError());
    }
}

void SdlWindowDriver::CloseController(int instanceId) {
    // Closing inside the predicate works because it is applied exactly once to each element, and
    // the id is read before the handle is closed. An id that is not in the list changes nothing.
    std::erase_if(m_controllers, [instanceId](SDL_GameController* c) {
        if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c)) != instanceId) return false;
        SDL_GameControllerClose(c);
        return true;
    });
}

void SdlWindowDriver::PumpEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) HandleEvent(event);
}

void SdlWindowDriver::HandleEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
            m_engine.Quit();
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_CLOSE:
                    m_engine.Quit();
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    m_focused = false;
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    m_focused = true;
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                    m_minimized = true;
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                // A minimised window can come back straight to maximised, so both events end the
                // minimised state.
                case SDL_WINDOWEVENT_MAXIMIZED:
                    m_minimized = false;
                    break;
                // The new display may refresh at another rate, so the pacer gets a new period and
                // measures vsync again.
                case SDL_WINDOWEVENT_DISPLAY_CHANGED:
                    m_displayPeriod = DisplayPeriod();
                    m_pacer.Reprobe();
                    break;
                default:
                    break;
            }
            // Runs after every window event, also those that changed no flag; the result is worked
            // out from the flags, so repeating it does no harm.
            UpdatePaused();
            break;
        // SDL announces the change both before and after it happens. Either event sets the flag,
        // and the second merely sets it again.
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND:
            m_background = true;
            UpdatePaused();
            break;
        case SDL_APP_WILLENTERFOREGROUND:
        case SDL_APP_DIDENTERFOREGROUND:
            m_background = false;
            UpdatePaused();
            break;
        case SDL_KEYDOWN: {
            const SDL_Keycode key = e.key.keysym.sym;
            const bool alt = (e.key.keysym.mod & KMOD_ALT) != 0;
            const bool fullscreenKey =
                key == SDLK_F11 || (alt && (key == SDLK_RETURN || key == SDLK_KP_ENTER));
            if (fullscreenKey) {
                // Auto-repeat is ignored, or holding the key would flip the window back and forth.
                if (!e.key.repeat) SetFullscreen(!m_fullscreen);
            } else if (auto action = NavigationForKey(key, e.key.keysym.mod)) {
                // Held arrows and Tab step on with the key's auto-repeat; a
                // held Enter or Escape presses once.
                if (!e.key.repeat || IsStepAction(*action)) m_engine.input().OnNavigation(*action);
            }
            break;
        }
        case SDL_CONTROLLERDEVICEADDED:
            // The `which` field changes meaning between these two events: a device index when
            // added, an instance id when removed.
            OpenController(e.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            CloseController(e.cdevice.which);
            break;
        // A held button sends a single down event, without the auto-repeat keys have, so holding
        // the D-pad moves one step.
        case SDL_CONTROLLERBUTTONDOWN:
            if (auto action = NavigationForControllerButton(e.cbutton.button))
                m_engine.input().OnNavigation(*action);
            break;
        // Mouse events SDL makes up from touches are skipped: the touch
        // itself is handled below.
        case SDL_MOUSEBUTTONDOWN:
            // The mouse passes 0 as its finger; the source keeps it apart from a touch whose id is
            // also 0.
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                PointerDown(PointerSource::Mouse, 0,
                            WindowPointToTarget(static_cast<float>(e.button.x),
                                                static_cast<float>(e.button.y)));
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID)
                PointerMove(PointerSource::Mouse, 0,
                            WindowPointToTarget(static_cast<float>(e.motion.x),
                                                static_cast<float>(e.motion.y)));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                PointerUp(PointerSource::Mouse, 0,
                          WindowPointToTarget(static_cast<float>(e.button.x),
                                              static_cast<float>(e.button.y)));
            break;
        // Touch positions are fractions of the window. Touchpads report
        // fingers too, as fractions of the pad: those are not on the screen.
        // Nor are touches SDL makes up from the mouse.
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
            const SDL_TouchDeviceType kind = SDL_GetTouchDeviceType(e.tfinger.touchId);
            if (kind == SDL_TOUCH_DEVICE_INDIRECT_ABSOLUTE ||
                kind == SDL_TOUCH_DEVICE_INDIRECT_RELATIVE)
                break;
            // Fractions are scaled directly to target pixels, with no detour through window
            // points: 0.5 across a target 1080 wide is 540.
            const Vec2 target{e.tfinger.x * static_cast<float>(m_device->targetWidth()),
                              e.tfinger.y * static_cast<float>(m_device->targetHeight())};
            const int64_t finger = e.tfinger.fingerId;
            if (e.type == SDL_FINGERDOWN)
                PointerDown(PointerSource::Touch, finger, target);
            else if (e.type == SDL_FINGERMOTION)
                PointerMove(PointerSource::Touch, finger, target);
            else
                PointerUp(PointerSource::Touch, finger, target);
            break;
        }
        default:
            break;
    }
}

void SdlWindowDriver::UpdatePaused() {
    // Each cause is kept separately, so one ending does not hide another: a window that was
    // minimised and lost focus stays paused after being restored until focus returns too.
    const bool paused = !m_focused || m_minimized || m_background;
    // Compares with the engine's old state, so this must come before SetApplicationPaused below.
    // It is true only on the change from paused to running.
    if (!paused && m_engine.applicationPaused()) {
        // Back on screen, perhaps on another display: whether vsync holds is
        // measured again.
        m_displayPeriod = DisplayPeriod();
        m_pacer.Reprobe();
    }
    m_engine.SetApplicationPaused(paused);
}

// ---------------------------------------------------------------- pointer

Vec2 SdlWindowDriver::WindowPointToTarget(float x, float y) const {
    // Asked for at each call, since the user can resize the window between two events.
    int ww = 0, wh = 0;
    if (m_window) SDL_GetWindowSize(m_window, &ww, &wh);
    return GameViewport::WindowToTarget({x, y}, ww, wh, m_device->targetWidth(),
                                        m_device->targetHeight());
}

void SdlWindowDriver::PointerDown(PointerSource source, int64_t finger, Vec2 target) {
    if (m_pointerSource != PointerSource::None) return;  // the first pointer keeps the role
    // Several events are read in one go, and Run refits the viewport only afterwards. A resize
    // just before this press would otherwise leave it judged against the old bars.
    UpdateViewport();
    const Vec2 p = GameViewport::FromTarget(m_viewport, target);
    if (!GameViewport::Contains(m_viewport, p)) return;  // a press on a letterbox bar
    // The role is taken only after the bar check, so a press on a bar does not keep a later finger
    // from becoming the pointer.
    m_pointerSource = source;
    m_pointerFinger = finger;
    m_engine.input().OnPointerDown(p);
}

void SdlWindowDriver::PointerMove(PointerSource source, int64_t finger, Vec2 target) {
    const Vec2 p = GameViewport::FromTarget(m_viewport, target);
    if (m_pointerSource == PointerSource::None) {
        // Hovering: only over the game itself, and only with the mouse.
        if (source == PointerSource::Mouse && GameViewport::Contains(m_viewport, p))
            m_engine.input().OnPointerMove(p);
        return;
    }
    // While one pointer is down, others are ignored, the hovering mouse included, so a second
    // finger cannot make the drag jump.
    if (source != m_pointerSource || finger != m_pointerFinger) return;
    m_engine.input().OnPointerMove(GameViewport::Clamp(m_viewport, p));
}

void SdlWindowDriver::PointerUp(PointerSource source, int64_t finger, Vec2 target) {
    // Also drops the release of a press that was never accepted: with no pointer down the source
    // is None, which neither mouse nor touch matches.
    if (source != m_pointerSource || finger != m_pointerFinger) return;
    // Frees the role, so the next press from any source can take it.
    m_pointerSource = PointerSource::None;
    m_engine.input().OnPointerUp(
        GameViewport::Clamp(m_viewport, GameViewport::FromTarget(m_viewport, target)));
}

// ----------------------------------------------------------------- pacing

double SdlWindowDriver::DisplayPeriod() const {
    SDL_DisplayMode mode;
    // Without a window the index is -1, which leads to the "unknown" result of 0 below, as does a
    // display that reports no refresh rate. A rate of 60 gives about 0.0167 s.
    const int display = m_window ? SDL_GetWindowDisplayIndex(m_window) : -1;
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0 || mode.refresh_rate <= 0)
        return 0;
    return 1.0 / mode.refresh_rate;
}

void SdlWindowDriver::WaitForNextFrame() {
    // Read every frame, so a new rate counts from the next wait on. A target of 30 on a 60 Hz
    // display passes periods of about 0.0333 and 0.0167 s; 0 as the first means no cap.
    const int rate = m_engine.targetFrameRate();
    m_pacer.SetPeriods(rate > 0 ? 1.0 / rate : 0, m_displayPeriod);
    using Clock = std::chrono::steady_clock;
    const auto toSeconds = [](Clock::time_point t) {
        return std::chrono::duration<double>(t.time_since_epoch()).count();
    };
    const Clock::time_point now = Clock::now();
    // NextFrameAt may change the mode, so the old one is kept for comparison. The log then gets a
    // line when the pacer settles on a method, not one per frame and none for a return to probing.
    const FramePacer::Mode before = m_pacer.mode();
    const double wakeAt = m_pacer.NextFrameAt(toSeconds(now), m_engine.applicationPaused());
    if (m_pacer.mode() != before && m_pacer.mode() != FramePacer::Mode::Probing)
        Log::Debug("frames are paced by {}", m_pacer.mode() == FramePacer::Mode::Vsync
                                                 ? "vsync"
                                                 : "a sleep to the frame cap");
    // Both times are seconds on the same steady clock, which never jumps with the wall clock. With
    // now at 10.000 and the deadline at 10.012 the loop sleeps 12 ms; a deadline already past
    // gives a negative wait and no sleep.
    const double wait = wakeAt - toSeconds(now);
    // One sleep to the deadline: the kernel wakes us within a fraction of a
    // millisecond, and a spin for the rest would cost a core.
    if (wait > 0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
}

void SdlWindowDriver::SetTargetFrameRate(int framesPerSecond) {
    // The driver keeps no copy of the rate, so a change made through the engine and one made here
    // are the same setting.
    m_engine.SetTargetFrameRate(framesPerSecond);
}
int SdlWindowDriver::targetFrameRate() const {
    return m_engine.targetFrameRate();
}

}  // namespace engine
