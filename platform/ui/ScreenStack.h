#pragma once
// The screens and dialogs shown over one another, bottom to top. Only the
// top one takes input: a screen covered by another has its root CanvasGroup
// made non-interactable (one is added when the root has none), so its
// controls neither answer the pointer nor take the navigation focus, and
// the group's own setting comes back when it is uncovered.
//
// Changes are requests, applied between frames: the engine applies the
// pending one at the end of the frame, after deferred destruction and a scene
// switch (see Engine::RunFrame), so no screen appears or goes while a
// callback of the frame is still running. Outside a frame (setting up a scene
// from a test or a tool) a request applies at once.
//
// One change at a time: a request made while another is pending, or while
// the game says a transition of its own is running (an animated slide, see
// SetTransitionRunning), is ignored and answers false. That is what keeps a
// double click on a button from starting its transition twice.
//
// Push shows the screen (activates its object) on top; Pop hides the top
// (deactivates it) and uncovers the one below; Replace does both at once.
// A screen object destroyed or deactivated while on the stack simply leaves
// it (a dialog that closes itself by deactivating needs no Pop).
//
// Adopt is for a screen that other code has shown by activating its object
// (a dialog opened by the game's own rules, not by a press): it goes on top
// at the end of the frame whatever else is pending, and is never refused,
// so nothing the player sees is left outside the stack.
//
// While a screen is covered its group is the stack's: the game turning it
// back on meanwhile is remembered and takes effect when it is uncovered.
#include <cstddef>
#include <vector>

#include "platform/core/GameObject.h"

namespace engine {

class ScreenStack {
  public:
    ScreenStack() = default;
    ScreenStack(const ScreenStack&) = delete;
    ScreenStack& operator=(const ScreenStack&) = delete;

    bool Push(GameObject& screen);
    bool Pop();
    bool Replace(GameObject& screen);
    // Takes on an active screen shown by other code (see above); nothing
    // happens when it is on the stack already or no longer active by then.
    void Adopt(GameObject& screen);

    // Whether a request would be ignored now.
    bool busy() const { return m_pending.kind != Kind::None || m_transitionRunning; }
    void SetTransitionRunning(bool running) { m_transitionRunning = running; }
    bool transitionRunning() const { return m_transitionRunning; }

    // The top screen (nullptr: none), the number on the stack.
    GameObject* top() const;
    size_t size() const;
    bool Contains(const GameObject& screen) const;

    // Called by the engine: the pending change at the end of the frame; the
    // back key to the top screen in the frame's input step; everything
    // dropped when the scene is switched (its objects are gone).
    void ApplyPending();
    // Set by the engine for the length of a frame: requests wait for its end.
    void SetDeferred(bool deferred) { m_deferred = deferred; }
    void DeliverBack();
    void Clear();

  private:
    enum class Kind { None, Push, Pop, Replace };
    struct Entry {
        Ref<GameObject> screen;
        bool groupWasInteractable = true;
        bool covered = false;
    };
    struct PendingChange {
        Kind kind = Kind::None;
        Ref<GameObject> screen;
    };

    bool Ask(Kind kind, GameObject* screen);
    void DropDestroyed();
    void ApplyRequest(const PendingChange& request);
    void AdoptWaiting();
    void HoldCovered();
    static bool Gone(const Entry& entry);
    void Cover(Entry& entry);
    void Uncover(Entry& entry);

    bool m_deferred = false;
    std::vector<Entry> m_entries;
    PendingChange m_pending;
    std::vector<Ref<GameObject>> m_adopted;
    bool m_transitionRunning = false;
};

}  // namespace engine
