#pragma once
// Routes the primary pointer to the UI, one per scene. It runs in the
// engine's input hook, right after input is latched and before any
// FixedUpdate or Update of the frame: it finds the top-most raycast target
// under each of the frame's pointer events (see UiRaycaster) and delivers
// press, release, click and drag to the controls (see PointerHandler). So a
// press that lands on a control is known to be the UI's before the playfield
// looks at it. What the pointer hovers over is found during a press that a
// control handles, and otherwise only when IsPointerOverGameObject or
// hitObject first asks in a frame (for this frame's pointer, over the UI as
// it is then): a drag of the playfield costs no hit-test.
//
// It also holds the focus of keyboard and game-controller navigation: the
// frame's navigation actions (after its pointer events) move the focus among
// the reachable controls (see FocusNavigator), and Submit presses the focused
// one. Nothing has the focus until a navigation action comes, and a press of
// the pointer takes it away again, so a player with a mouse never sees a
// focus ring. A focused control that can no longer take the focus (hidden,
// made non-interactable, destroyed, covered by a dialog) hands it to the
// reachable control nearest to where it was; when none is reachable (between
// two screens) the first control to become reachable takes it. Back and Pause are
// not the event system's: the screen stack and the game read them.
#include <functional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/RuntimeState.h"
#include "platform/input/NavigationAction.h"
#include "platform/ui/FocusNavigator.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/UiRaycaster.h"

namespace engine {

class Canvas;
class ObjectWorld;

class EventSystem final : public Component {
    KV_COMPONENT(EventSystem)

  public:
    // How far (canvas units) a press must move before it becomes a drag.
    float dragThreshold = 10;

    template <typename V>
    void Reflect(V& v) {
        v("dragThreshold", dragThreshold);
    }

    // The pointer is over a UI element that catches it, this frame.
    bool IsPointerOverGameObject();
    // The current press landed on a UI element: true from the frame of the
    // press through the frame of its release, wherever the pointer went
    // meanwhile. The playfield ignores such a press entirely.
    bool IsPointerCapturedByUi();
    // What the pointer is over this frame (nullptr: nothing of the UI).
    GameObject* hitObject();
    bool isDragging() const { return m_routing.dragging; }

    // The control with the navigation focus (a Focusable component), or
    // nullptr.
    Component* focusedControl() const;
    GameObject* focusedObject() const;
    // Gives the focus to a Focusable control (nullptr: to none). False, and
    // the focus unchanged, for a control that cannot take it.
    bool SetFocus(Component* control);

    // Routes this frame's pointer. The input hook calls it; a query made
    // before the hook ran (an event system enabled mid-frame) calls it too.
    // Further calls in the same frame do nothing.
    void Process();

    // The enabled event system of an engine's scene, or nullptr.
    static EventSystem* Find(const ObjectWorld& engine);

    void OnEnable() override;
    void OnDisable() override;

    EventSystem() = default;
    EventSystem(const EventSystem& o) = default;

  private:
    struct Hook;

    // From the input hook, which the engine runs right after the UI's
    // layout pass (layoutChecked: no other hook ran in between).
    void Process(bool layoutChecked);

    PointerEventData MakeData(Vec2 screen, GameObject* hit) const;
    void BeginPress(const UiRaycastHit& hit, Vec2 screen);
    void MovePress(const UiRaycastHit& hit, Vec2 screen);
    void EndPress(const UiRaycastHit& hit, Vec2 screen);
    void ResetPress();
    // The UI under the frame's pointer, found when first needed in a frame.
    void FindHover();
    // The hit-test at a point of the screen, through the engine's layout
    // when there is one (layoutCurrent: it was brought up to date since
    // anything else ran).
    UiRaycastHit HitTest(Vec2 screen, bool layoutCurrent);
    void SetHover(const UiRaycastHit& hit);
    PointerHandler* Live(const Ref<Component>& handler) const;
    void Navigate(const std::vector<NavigationAction>& actions);
    int FocusedIndex() const;
    // Scrolls the focused control into its scroll view's viewport.
    void RevealFocused();

    // The press and hover being routed: this system's own, never copied.
    struct Routing {
        int64_t processedFrame = -1;
        bool over = false;
        Ref<GameObject> hit;
        bool hoverStale = false;  // `over` and `hit` are an earlier frame's
        bool pressActive = false;
        bool captured = false;
        bool captureEndsNextFrame = false;
        bool dragging = false;
        bool pressInside = true;
        Ref<Component> pressHandler;
        Ref<Component> dragHandler;
        Ref<Canvas> pressCanvas;
        Vec2 pressScreen;
        Vec2 lastScreen;
        Ref<Component> focused;
        Vec2 focusCentre;  // canvas units, where the focused control was last seen
        // The last hit-test of HitTest, valid at hitScreen while the
        // layout's version stays hitLayoutVersion (0: none yet).
        uint64_t hitLayoutVersion = 0;
        Vec2 hitScreen;
        UiRaycastHit lastHit;
        // From the first navigation action to the next press of the pointer:
        // the focus is kept on some control whenever one is reachable.
        bool keyboardMode = false;
    };
    RuntimeState<Routing> m_routing;
    // Scratch for Navigate, kept so that a focused frame does not allocate.
    RuntimeState<std::vector<FocusCandidate>> m_candidates;
    RuntimeState<std::vector<Canvas*>> m_canvases;  // scratch for the frame's layout
};

}  // namespace engine
