/*
 * Plays a script against the running engine, one frame at a time. Each BeforeFrame call works
 * through commands until one needs a frame, returning true for that frame and false once the
 * script is over. A command passes through Begin once, then through Advance before each frame
 * until that returns false; its progress lives in m_active. Commands come from the stream as they
 * are needed, or from the list ReadAhead filled beforehand. Fail and Finish both end the run by
 * setting m_finished and dropping m_active, and Fail also records a status.
 */
#include "app/ScriptRunner.h"

#include <fmt/format.h>

#include <cmath>
#include <istream>
#include <nlohmann/json.hpp>
#include <ostream>

#include "app/GameStateReport.h"
#include "gameplay/GameManager.h"
#include "gameplay/ProjectileDragging.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/ui/UiElementList.h"
#include "platform/ui/UiRaycaster.h"

namespace kelvadi {

using engine::Vec2;

// The command being played and how far it has come.
struct ScriptRunner::Active {
    ScriptCommand command;
    // Counts the calls to Advance, including those a shot spends waiting for its ball. That is why
    // the pointer has its own counter, which starts only with the press.
    int64_t step = 0;
    int64_t pointerStep = 0;  // Tap, Press, Drag, Shoot: press, moves, release
    // Tap, Press, Drag: canvas points; Shoot: world points of the pull.
    Vec2 from, to;
    // Pointer moves between press and release; 0 for a tap or press, which goes down in one frame
    // and up in the next.
    int64_t moves = 0;
    // Tells Advance whether from and to go through the camera or through the canvas conversion.
    bool inWorld = false;
    bool shotReady = false;          // Shoot: the ball waits and the pull is planned
    std::string slingshotCoveredBy;  // Shoot: what of the UI lies over the slingshot
    double until = 0;                // Wait: the game time it ends at
    double giveUpAt = 0;             // Wait, Shoot: the unscaled time to give up at
};

namespace {

// A ball rests in the pouch and nothing pulls it: the moment a player can
// shoot.
bool ReadyToShoot(const ProjectileDragging& p) {
    // parrentTrn is part of the test because PrepareShot dereferences it straight after.
    return p.isBallCanSpawn && p.ballController && !p.lockDraging && !p.isUsingSkip &&
           !p.clickedOn && p.parrentTrn;
}

// Rounds to one decimal in double, so 12.34f is written as 12.3 and not with the long tail of a
// widened float.
double Round(float v) {
    return std::round(static_cast<double>(v) * 10) / 10;
}

}  // namespace

// The streams are borrowed, not copied, so they must outlive the runner.
ScriptRunner::ScriptRunner(engine::Engine& engine, std::istream& script, std::ostream& out,
                           std::ostream& err)
    : m_engine(engine), m_script(script), m_out(out), m_err(err) {}
// Defined here, where Active is a complete type, since a unique_ptr needs that to delete it.
ScriptRunner::~ScriptRunner() = default;

// Either hook may be empty. Without a request hook a screenshot command fails in Begin; without a
// result hook the picture counts as written.
void ScriptRunner::SetScreenshotHooks(ScreenshotRequest request, ScreenshotResult result) {
    m_requestScreenshot = std::move(request);
    m_screenshotResult = std::move(result);
}

// Parses the whole script before anything is played, so a mistake in its last line stops the run
// with status 2 before the first command. Call it before the first BeforeFrame: from then on
// NextCommand takes commands from the list alone.
bool ScriptRunner::ReadAhead() {
    m_readAhead = true;
    std::string text;
    std::string error;
    while (std::getline(m_script, text)) {
        // The number goes up for blank and comment lines too, so messages match the lines of the
        // file.
        if (auto c = ParseScriptLine(text, ++m_lineNumber, error)) {
            m_commands.push_back(std::move(*c));
        } else if (!error.empty()) {
            Fail(2, error);
            return false;
        }
    }
    return true;
}

// Nothing means either the end of the script or a bad line; the caller tells them apart by
// m_finished. When reading from the stream, getline blocks until a line arrives, and the game
// stands still meanwhile.
std::optional<ScriptCommand> ScriptRunner::NextCommand() {
    if (m_readAhead) {
        if (m_next >= m_commands.size()) return std::nullopt;
        return m_commands[m_next++];
    }
    std::string text;
    std::string error;
    while (std::getline(m_script, text)) {
        if (auto c = ParseScriptLine(text, ++m_lineNumber, error)) return c;
        if (!error.empty()) {
            Fail(2, error);
            return std::nullopt;
        }
    }
    return std::nullopt;
}

// Status 2 stands for a mistake in the script (a malformed line, an unknown state key), 1 for a
// command that could not be carried out or did not hold. Resetting m_active destroys the command,
// so any reference to it is dead afterwards and callers must return at once.
void ScriptRunner::Fail(int status, const std::string& message) {
    m_err << "script " << message << std::endl;
    m_status = status;
    m_finished = true;
    m_active.reset();
}

void ScriptRunner::Finish() {
    m_finished = true;
    m_active.reset();
}

// Once the script is over, the game may end without this counting as a failure.
void ScriptRunner::GameEnded() {
    if (m_finished) return;
    const std::string where = m_active ? m_active->command.Where() : "before its end";
    Fail(1, fmt::format("{}: the game ended before the script did", where));
}

// Commands that need no frame run back to back in one call. For `state`, `expect ...`, `frames 2`,
// the first call does the first two and returns true, the second returns true, and the third moves
// on to the next command.
bool ScriptRunner::BeforeFrame() {
    while (!m_finished) {
        if (m_active) {
            if (Advance()) return true;
            // Advance returns false both for a finished command and for a failed one; after a
            // failure there must be no next command.
            if (m_finished) break;
            m_active.reset();
            continue;
        }
        std::optional<ScriptCommand> next = NextCommand();
        if (!next) {
            // After a bad line Fail has already closed the run, so only a real end of script comes
            // through here.
            if (!m_finished) Finish();
            break;
        }
        m_active = std::make_unique<Active>();
        m_active->command = std::move(*next);
        // When Begin returns true the loop goes straight on to Advance, so the command's first
        // input lands in the frame about to run.
        if (!Begin(m_active->command)) {
            if (m_finished) break;
            m_active.reset();
        }
    }
    return false;
}

Vec2 ScriptRunner::CanvasToScreen(Vec2 canvas) const {
    return engine::UiElementList::CanvasPointToScreen(m_engine, canvas);
}

// Returns true when the command needs Advance, false when it is already done or has failed. Only
// Fail sets m_finished here, which is how BeforeFrame tells the two apart.
bool ScriptRunner::Begin(const ScriptCommand& c) {
    using Kind = ScriptCommand::Kind;
    Active& a = *m_active;
    switch (c.kind) {
        case Kind::Frames:
        case Kind::Key:
        case Kind::Tap:
        case Kind::Drag:
            // Frames and Key share this branch but use none of these values.
            a.from = c.from;
            a.to = c.kind == Kind::Drag ? c.to : c.from;
            a.moves = c.kind == Kind::Drag ? c.frames : 0;
            return true;
        case Kind::Press:
            // The control is looked up once, now; the release goes to the same point even if the
            // control has moved by then.
            if (!ResolvePress(c, a.from)) return false;
            a.to = a.from;
            return true;
        case Kind::Wait:
            a.until = m_engine.time().time + c.seconds;
            // Twenty times slower than real time is more than any slow
            // motion of the game: past that, game time has stopped.
            // (A paused window's frames take no time at all: the pause holds
            // the wait, as it holds the game.)
            a.giveUpAt = m_engine.time().unscaledTime + c.seconds * 20 + 10;
            return true;
        case Kind::Shoot:
            // The end points stay unset here; PrepareShot plans them once a ball is ready.
            a.giveUpAt = m_engine.time().unscaledTime + kShootWaitSeconds;
            a.moves = kShootDragFrames;
            a.inWorld = true;
            return true;
        case Kind::Screenshot:
            if (!m_requestScreenshot) {
                Fail(1, c.Where() + ": this run draws no picture (a script run draws one)");
                return false;
            }
            return true;
        case Kind::Ui:
            WriteUi();
            return false;
        case Kind::State:
            WriteState();
            return false;
        case Kind::Expect:
            CheckExpect(c);
            return false;
    }
    return false;
}

// Called before each frame of the command: true asks for a frame, false means done or failed. With
// `frames 3` steps 0, 1 and 2 return true, and with `frames 0` the first call already ends it.
bool ScriptRunner::Advance() {
    using Kind = ScriptCommand::Kind;
    Active& a = *m_active;
    const ScriptCommand& c = a.command;
    engine::Input& input = m_engine.input();
    const int64_t step = a.step++;
    switch (c.kind) {
        case Kind::Frames:
            return step < c.frames;
        case Kind::Key:
            if (step == 0) input.OnNavigation(c.action);
            return step == 0;
        case Kind::Wait:
            // The tolerance absorbs rounding in the summed frame times, which could otherwise cost
            // one extra frame. Arrival is tested before the time limit, so a wait that has just
            // been reached does not fail.
            if (m_engine.time().time >= a.until - 1e-9) return false;
            if (m_engine.time().unscaledTime > a.giveUpAt) {
                Fail(1, c.Where() + ": game time stopped moving (time scale 0?)");
                return false;
            }
            return true;
        case Kind::Shoot:
            if (!a.shotReady) {
                if (!PrepareShot()) {
                    // PrepareShot may have failed for good, and then `a` and `c` refer to a
                    // destroyed command, so this test must come before any use of them.
                    if (m_finished) return false;
                    if (m_engine.time().unscaledTime > a.giveUpAt) {
                        if (!a.slingshotCoveredBy.empty())
                            Fail(1, fmt::format("{}: the slingshot lies under \"{}\" of the UI",
                                                c.Where(), a.slingshotCoveredBy));
                        else
                            Fail(1, c.Where() + ": no ball waits in the slingshot");
                        return false;
                    }
                    // The ball is still on its way into the pouch, or a
                    // panel that goes by itself (a tutorial's overlay, a
                    // dialog closing) still lies over the slingshot.
                    return true;
                }
                a.shotReady = true;
            }
            // The press goes out in the same call that found the ball ready, leaving no frame in
            // between for that to change.
            [[fallthrough]];
        case Kind::Tap:
        case Kind::Press:
        case Kind::Drag: {
            auto screen = [&](Vec2 p) {
                // Points are converted anew at each step, so a shot's world points stay right on
                // the screen even if the camera moves during the pull.
                if (!a.inWorld) return CanvasToScreen(p);
                const engine::Camera* camera = m_engine.mainCamera();
                return camera ? camera->WorldToScreenPoint({p.x, p.y, 0}) : p;
            };
            const int64_t s = a.pointerStep++;
            if (s == 0) {
                input.OnPointerDown(screen(a.from));
            } else if (s <= a.moves) {
                // For a drag from x = 0 to x = 100 with 4 moves, the press is at 0, the moves at
                // 25, 50, 75 and 100, and the release at 100: six frames in all. With no moves
                // this branch is not reached, so there is no division by zero.
                const float t = static_cast<float>(s) / static_cast<float>(a.moves);
                input.OnPointerMove(screen(a.from + (a.to - a.from) * t));
            } else if (s == a.moves + 1) {
                input.OnPointerUp(screen(a.to));
            } else {
                return false;
            }
            return true;
        }
        case Kind::Screenshot:
            if (step == 0) {
                m_requestScreenshot(c.name);
                return true;
            }
            // This is the second call, after the requested frame has run; an empty string from the
            // hook means success.
            if (std::string problem = m_screenshotResult ? m_screenshotResult() : std::string();
                !problem.empty())
                Fail(1, fmt::format("{}: {}", c.Where(), problem));
            return false;
        case Kind::Ui:
        case Kind::State:
        case Kind::Expect:
            return false;
    }
    return false;
}

// Plans the pull in world units and returns true when the press can go out. False means try again
// next frame, unless m_finished is set. The manager and projectile are looked up on each try, so
// no pointer is kept across frames.
bool ScriptRunner::PrepareShot() {
    Active& a = *m_active;
    const GameManager* gm = GameManager::_instance.Get();
    ProjectileDragging* p = gm ? gm->projectile.Get() : nullptr;
    if (!p || !ReadyToShoot(*p)) return false;
    // The holder turns away from the finger's pull (ProjectileDragging::
    // Dragging): pulling against the direction of ANGLE aims it there, as
    // the shot driver's rotation of the holder does.
    const float r = a.command.angle * engine::Mathf::Deg2Rad;
    // Angle 0 gives (0, 1), straight up, and 90 gives (-1, 0), to the left, so angles grow
    // counter-clockwise.
    const Vec2 aim{-std::sin(r), std::cos(r)};
    const engine::Transform& rest = *p->parrentTrn;
    // The inverse takes out the holder's present rotation, and normalizing removes any scale, so
    // `length` alone sets how far the pull goes. With an unturned holder, angle 0 pulls straight
    // down.
    Vec2 pull = rest.LocalToWorld().Inverse().ApplyVector(aim * -1.0f).Normalized();
    // The pouch stops one unit out: a full pull goes a little further, so
    // that rounding never leaves it short.
    const float length = a.command.pull >= 1 ? 1.2f : a.command.pull;
    a.from = rest.position().XY();
    a.to = a.from + pull * length;
    const engine::Camera* camera = m_engine.mainCamera();
    if (!camera) {
        Fail(1, a.command.Where() + ": the scene has no camera to aim through");
        return false;
    }
    const Vec2 press = camera->WorldToScreenPoint({a.from.x, a.from.y, 0});
    // UI over the slingshot would be hit by the press instead. Its name is kept for the message if
    // the time runs out before it goes away.
    if (const engine::UiRaycastHit hit = engine::UiRaycaster::Raycast(m_engine, press)) {
        a.slingshotCoveredBy = hit.object->name();
        return false;
    }
    return true;
}

// Matches the name or the shown text exactly, case included, and gives the centre of the control
// in canvas units. A failure here ends the script; there is no waiting for a control to appear.
bool ScriptRunner::ResolvePress(const ScriptCommand& c, Vec2& point) {
    const std::vector<engine::UiElement> elements =
        engine::UiElementList::VisibleElements(m_engine);
    const engine::UiElement* found = nullptr;
    std::string available;
    for (const engine::UiElement& e : elements) {
        // A plain label with the same text is passed over, and it is not listed in the message
        // either.
        if (!e.interactable) continue;
        const std::string& name = e.object->name();
        available += fmt::format("{}\"{}\"", available.empty() ? "" : ", ", name);
        if (name == c.name || (!e.text.empty() && e.text == c.name)) found = &e;  // top-most wins
    }
    if (!found) {
        Fail(1, fmt::format("{}: no visible control that takes input is named or shows \"{}\" "
                            "(there are: {})",
                            c.Where(), c.name, available.empty() ? "none" : available));
        return false;
    }
    point = found->rect.center();
    // What a finger there would touch: the control, or something on top.
    const engine::UiRaycastHit hit = engine::UiRaycaster::Raycast(m_engine, CanvasToScreen(point));
    // A hit on a child, such as the label inside a button, still counts as the control. Hitting
    // nothing at all is a failure too.
    if (!hit || !hit.object->transform().IsChildOf(found->object->transform())) {
        Fail(1, fmt::format("{}: \"{}\" is covered by \"{}\"", c.Where(), found->object->name(),
                            hit ? hit.object->name() : std::string("nothing that takes input")));
        return false;
    }
    return true;
}

// Lists controls that take no input as well, unlike press. ordered_json keeps the keys in the
// order they are set here, and dump without an indent keeps each element on one line.
void ScriptRunner::WriteUi() {
    for (const engine::UiElement& e : engine::UiElementList::VisibleElements(m_engine)) {
        nlohmann::ordered_json j;
        j["name"] = e.object->name();
        j["type"] = e.type;
        j["text"] = e.text;
        j["x"] = Round(e.rect.x);
        j["y"] = Round(e.rect.y);
        j["w"] = Round(e.rect.width);
        j["h"] = Round(e.rect.height);
        j["interactable"] = e.interactable;
        m_out << j.dump() << '\n';
    }
    m_out.flush();
}

void ScriptRunner::WriteState() {
    // endl flushes, so a program reading the output through a pipe gets the state at once.
    m_out << GameStateReport::Capture(m_engine).dump() << std::endl;
}

void ScriptRunner::CheckExpect(const ScriptCommand& c) {
    const nlohmann::ordered_json state = GameStateReport::Capture(m_engine);
    // The key has to be checked first, because operator[] on a const JSON object requires it to
    // exist.
    if (!state.contains(c.name)) {
        std::string keys;
        for (const auto& [key, value] : state.items()) keys += (keys.empty() ? "" : ", ") + key;
        Fail(2, fmt::format("{}: the state has no \"{}\" (it has {})", c.Where(), c.name, keys));
        return;
    }
    const nlohmann::ordered_json& actual = state[c.name];
    // VALUE is JSON when it reads as JSON (2, true, [], ["loseScene"]),
    // else a bare string (win, home).
    nlohmann::ordered_json expected = nlohmann::ordered_json::parse(c.value, nullptr, false);
    // parse is told not to throw, so bare text comes back as discarded and is compared as a
    // string: win and "win" mean the same. A bare 2 is a number, though, and does not equal a
    // state value that is the string "2".
    if (expected.is_discarded()) expected = c.value;
    if (actual == expected) return;
    Fail(1, fmt::format("{}: {} is {}, expected {}", c.Where(), c.name, actual.dump(),
                        expected.dump()));
}

}  // namespace kelvadi
