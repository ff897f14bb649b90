#include "platform/ui/EventSystem.h"

#include "platform/core/Log.h"
#include "platform/core/ObjectWorld.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Focusable.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiRaycaster.h"
#include "platform/ui/UiTree.h"

namespace engine {

// What the event system installs as the engine's input hook. Another hook
// that was there first keeps running, before it.
struct EventSystem::Hook {
    Ref<EventSystem> system;
    std::function<void(ObjectWorld&)> previous;

    void operator()(ObjectWorld& e) const {
        if (previous) previous(e);
        if (EventSystem* s = system.Get(); s && s->isActiveAndEnabled())
            s->Process(/*layoutChecked=*/!previous);
    }
};

namespace {

// The nearest enabled handler of any of `events`, from the object up to its
// root canvas, that no non-interactable group covers.
Component* FindHandler(GameObject* from, unsigned events) {
    for (GameObject* o = from; o; o = o->parent()) {
        for (const auto& c : o->components()) {
            if (!c->isActiveAndEnabled()) continue;
            auto* h = dynamic_cast<PointerHandler*>(c.get());
            if (h && (h->HandledPointerEvents() & events) && CanvasGroup::AllowsInteraction(*o))
                return c.get();
        }
        if (const Canvas* canvas = o->GetComponent<Canvas>(); canvas && canvas->isRootCanvas())
            break;
    }
    return nullptr;
}

bool IsAtOrBelow(const GameObject* o, const GameObject& ancestor) {
    for (; o; o = o->parent())
        if (o == &ancestor) return true;
    return false;
}

}  // namespace

EventSystem* EventSystem::Find(const ObjectWorld& engine) {
    // Asked by every drawn frame and by the playfield's every frame: the
    // answer only changes with the world's structure. Each thread runs its own worlds.
    thread_local struct {
        uint64_t world = 0, version = 0;
        EventSystem* system = nullptr;
    } cache;
    if (cache.world == engine.serial() && cache.version == engine.structureVersion())
        return cache.system;
    EventSystem* found = nullptr;
    engine.ForEachObject([&found](GameObject& o) {
        for (const auto& c : o.components()) {
            auto* s = GameObject::As<EventSystem>(c.get());
            if (!s) continue;
            // Whatever reorders an event system is a change to watch.
            for (const GameObject* up = &o; up; up = up->parent())
                ObjectWorld::WatchStructure(*up, false);
            if (!found && s->isActiveAndEnabled()) found = s;
        }
    });
    cache = {engine.serial(), engine.structureVersion(), found};
    return found;
}

void EventSystem::OnEnable() {
    ObjectWorld& e = world();
    e.NoteStructureChange();  // Find looks again
    Hook hook{this, {}};
    if (e.inputHook) {
        if (const Hook* other = e.inputHook.target<Hook>();
            other && other->system && other->system != this) {
            Log::Warning("ui: more than one EventSystem; \"{}\" now routes the pointer",
                         gameObject().name());
            hook.previous = other->previous;
        } else if (!other) {
            hook.previous = e.inputHook;
        }
    }
    e.inputHook = std::move(hook);
}

void EventSystem::OnDisable() {
    world().NoteStructureChange();  // Find looks again
    ResetPress();
    m_routing.focused.Reset();
    m_routing.keyboardMode = false;
    m_routing.over = false;
    m_routing.hoverStale = false;
    m_routing.captured = false;
    ObjectWorld& e = world();
    const Hook* mine = e.inputHook.target<Hook>();
    if (!mine || mine->system != this) return;
    std::function<void(ObjectWorld&)> previous = mine->previous;
    e.inputHook = previous;
    // Hand over to another event system of the scene, if there is one.
    std::vector<EventSystem*> all;
    e.FindObjectsOfType<EventSystem>(all);
    for (EventSystem* s : all) {
        if (s != this && s->isActiveAndEnabled()) {
            e.inputHook = Hook{s, previous};
            break;
        }
    }
}

bool EventSystem::IsPointerOverGameObject() {
    Process();
    FindHover();
    return m_routing.over;
}

bool EventSystem::IsPointerCapturedByUi() {
    Process();
    return m_routing.captured;
}

GameObject* EventSystem::hitObject() {
    Process();
    FindHover();
    return m_routing.hit.Get();
}

void EventSystem::FindHover() {
    if (m_routing.hoverStale && gameObject().world())
        SetHover(HitTest(m_routing.lastScreen, false));
}

UiRaycastHit EventSystem::HitTest(Vec2 screen, bool layoutCurrent) {
    ObjectWorld& e = world();
    UiLayout* layout = e.subsystem<UiLayout>();
    if (!layout) return UiRaycaster::Raycast(e, screen);
    if (!layoutCurrent) layout->Update(e);
    // What lies under a pointer that stayed put is what lay there before,
    // unless the UI was laid out again since.
    if (m_routing.hitLayoutVersion != layout->version() || m_routing.hitScreen.x != screen.x ||
        m_routing.hitScreen.y != screen.y) {
        m_routing.lastHit = UiRaycaster::Raycast(*layout, screen);
        m_routing.hitLayoutVersion = layout->version();
        m_routing.hitScreen = screen;
    }
    return m_routing.lastHit;
}

void EventSystem::SetHover(const UiRaycastHit& hit) {
    m_routing.hoverStale = false;
    m_routing.over = static_cast<bool>(hit);
    m_routing.hit = hit.object;
}

PointerHandler* EventSystem::Live(const Ref<Component>& handler) const {
    Component* c = handler.Get();
    if (!c || !c->isActiveAndEnabled()) return nullptr;
    return dynamic_cast<PointerHandler*>(c);
}

PointerEventData EventSystem::MakeData(Vec2 screen, GameObject* hit) const {
    PointerEventData d;
    d.screenPosition = screen;
    d.hitObject = hit;
    d.canvas = m_routing.pressCanvas.Get();
    if (d.canvas) {
        d.position = d.canvas->ScreenToCanvas(screen);
        d.pressPosition = d.canvas->ScreenToCanvas(m_routing.pressScreen);
        d.delta = d.position - d.canvas->ScreenToCanvas(m_routing.lastScreen);
    }
    return d;
}

void EventSystem::Process() {
    Process(false);
}

void EventSystem::Process(bool layoutChecked) {
    if (!gameObject().world()) return;
    ObjectWorld& e = world();
    const int64_t frame = e.time().frameCount;
    if (m_routing.processedFrame == frame) return;
    m_routing.processedFrame = frame;
    if (m_routing.captureEndsNextFrame) {
        m_routing.captured = false;
        m_routing.captureEndsNextFrame = false;
    }

    const Input* latched = e.subsystem<Input>();
    if (!latched) return;  // a bare world without the engine's input
    const Input& input = *latched;

    // The frame's events in the order they came: a press is judged where it
    // went down and a release where it came up, however far the pointer
    // moved in between.
    // A press that no control handles (the playfield's own drag) moves no
    // control: its events need no hit-test, and what lies under the pointer
    // meanwhile is found only when somebody asks.
    auto pressHandled = [this] {
        return m_routing.pressActive &&
               (Live(m_routing.pressHandler) || Live(m_routing.dragHandler));
    };
    for (const PointerEvent& event : input.pointerEvents()) {
        const bool needed = event.kind == PointerEvent::Kind::Down || pressHandled();
        const UiRaycastHit at = needed ? HitTest(event.position, false) : UiRaycastHit{};
        switch (event.kind) {
            case PointerEvent::Kind::Down:
                if (m_routing.pressActive)
                    EndPress(at, m_routing.lastScreen);  // a release we never saw
                BeginPress(at, event.position);
                break;
            case PointerEvent::Kind::Move:
                if (m_routing.pressActive) MovePress(at, event.position);
                break;
            case PointerEvent::Kind::Up:
                if (m_routing.pressActive) {
                    MovePress(at, event.position);
                    if (m_routing.pressActive) EndPress(at, event.position);
                }
                break;
        }
        m_routing.lastScreen = event.position;
    }

    // The pointer took over: the focus ring goes until a key is used again.
    if (input.GetPointerDown()) {
        m_routing.focused.Reset();
        m_routing.keyboardMode = false;
    }
    if (m_routing.keyboardMode || !input.navigationEvents().empty())
        Navigate(input.navigationEvents());

    // The hover is found only when a press needs it or somebody asks: a
    // frame of play with the pointer at rest would otherwise hit-test the
    // UI for an answer nobody reads.
    const Vec2 screen = input.pointerPosition();
    m_routing.lastScreen = screen;
    m_routing.hoverStale = true;
    if (!m_routing.pressActive) {
        // An engine lays the UI out in a pass of its own; a bare world has
        // only this walk to do it.
        if (!e.subsystem<UiLayout>()) {
            std::vector<Canvas*>& canvases = m_canvases;
            Canvas::CollectRootCanvases(e, canvases);
            for (Canvas* canvas : canvases) UiTree::SyncLayout(*canvas);
        }
        return;
    }
    if (!pressHandled()) {
        if (!input.GetPointer()) EndPress({}, screen);
        return;
    }
    // Nothing ran since the frame's layout pass unless the pointer's or the
    // keys' handlers did.
    const UiRaycastHit hit = HitTest(
        screen, layoutChecked && input.pointerEvents().empty() && input.navigationEvents().empty());
    SetHover(hit);
    if (input.pointerEvents().empty()) MovePress(hit, screen);
    if (m_routing.pressActive && !input.GetPointer()) EndPress(hit, screen);
}

// ------------------------------------------------------------------ focus

Component* EventSystem::focusedControl() const {
    return m_routing.focused.Get();
}

GameObject* EventSystem::focusedObject() const {
    Component* c = m_routing.focused.Get();
    return c ? &c->gameObject() : nullptr;
}

bool EventSystem::SetFocus(Component* control) {
    if (!control) {
        m_routing.focused.Reset();
        m_routing.keyboardMode = false;
        return true;
    }
    auto* f = dynamic_cast<Focusable*>(control);
    if (!f || !f->CanTakeFocus()) return false;
    m_routing.focused = control;
    m_routing.keyboardMode = true;
    return true;
}

int EventSystem::FocusedIndex() const {
    const Component* focused = m_routing.focused.Get();
    if (!focused) return -1;
    const std::vector<FocusCandidate>& all = m_candidates;
    for (size_t i = 0; i < all.size(); ++i)
        if (all[i].control == focused) return static_cast<int>(i);
    return -1;
}

void EventSystem::RevealFocused() {
    GameObject* o = focusedObject();
    const RectTransform* rt = o ? o->GetComponent<RectTransform>() : nullptr;
    if (!rt) return;
    // A quarter of the control to spare, so the next row of a list peeks in
    // and the arrow that goes on to it finds it.
    if (ScrollRect* scroll = FocusNavigator::ScrollViewOf(*o))
        scroll->ScrollToShow(*rt, 0.25f * rt->rect().height);
}

void EventSystem::Navigate(const std::vector<NavigationAction>& actions) {
    std::vector<FocusCandidate>& candidates = m_candidates;
    auto refresh = [&] {
        FocusNavigator::Collect(world(), candidates);
        int at = FocusedIndex();
        if (at < 0 && m_routing.keyboardMode) {
            // The focused control went out of reach (hidden, destroyed, under
            // a dialog): its nearest neighbour takes over, so a keyboard
            // player is never left with no focus. With nothing reachable
            // (between two screens) the focus waits for the next control.
            at = FocusNavigator::Nearest(candidates, m_routing.focusCentre);
            if (at >= 0) {
                m_routing.focused = candidates[at].control;
                RevealFocused();
            } else {
                m_routing.focused.Reset();
            }
        }
        if (at >= 0) m_routing.focusCentre = candidates[at].bounds.center();
        return at;
    };
    int at = refresh();
    for (NavigationAction action : actions) {
        if (action == NavigationAction::Submit && at >= 0) {
            // The click may change the UI (a dialog opens): look again after.
            candidates[at].focusable->Submit();
            at = refresh();
            continue;
        }
        const int next = (at < 0 && action == NavigationAction::Submit)
                             ? FocusNavigator::Step(candidates, -1, NavigationAction::Next)
                             : FocusNavigator::Step(candidates, at, action);
        if (next < 0) continue;
        at = next;
        m_routing.focused = candidates[at].control;
        m_routing.focusCentre = candidates[at].bounds.center();
        m_routing.keyboardMode = true;
        RevealFocused();
    }
}

// ------------------------------------------------------------------ pointer

void EventSystem::BeginPress(const UiRaycastHit& hit, Vec2 screen) {
    ResetPress();
    m_routing.pressActive = true;
    m_routing.captured = static_cast<bool>(hit);
    m_routing.captureEndsNextFrame = false;
    m_routing.pressScreen = m_routing.lastScreen = screen;
    if (!hit) return;
    m_routing.pressCanvas = hit.canvas;
    const PointerEventData data = MakeData(screen, hit.object);
    m_routing.pressHandler =
        FindHandler(hit.object, PointerHandler::kPress | PointerHandler::kClick);
    m_routing.dragHandler = FindHandler(hit.object, PointerHandler::kDrag);
    if (PointerHandler* h = Live(m_routing.pressHandler)) h->OnPointerDown(data);
    if (PointerHandler* h = Live(m_routing.dragHandler)) h->OnInitializePotentialDrag(data);
}

void EventSystem::MovePress(const UiRaycastHit& hit, Vec2 screen) {
    const PointerEventData data = MakeData(screen, hit.object);
    if (PointerHandler* h = Live(m_routing.pressHandler)) {
        const bool inside = hit && IsAtOrBelow(hit.object, m_routing.pressHandler->gameObject());
        if (inside != m_routing.pressInside) {
            m_routing.pressInside = inside;
            if (inside) {
                h->OnPointerEnter(data);
            } else {
                h->OnPointerExit(data);
            }
        }
    }
    PointerHandler* drag = Live(m_routing.dragHandler);
    if (!drag) return;
    if (!m_routing.dragging) {
        const float moved = Vec2::Distance(data.position, data.pressPosition);
        const float threshold = drag->UsesDragThreshold() ? dragThreshold : 0.0f;
        if (moved <= 0 || moved < threshold) return;
        m_routing.dragging = true;
        if (m_routing.pressHandler.Get() != m_routing.dragHandler.Get()) {
            // The drag takes the pointer: the pressed control lets go.
            if (PointerHandler* pressed = Live(m_routing.pressHandler)) pressed->OnPointerUp(data);
            m_routing.pressHandler.Reset();
        }
        drag->OnBeginDrag(data);
        if (!(drag = Live(m_routing.dragHandler))) return;
    }
    drag->OnDrag(data);
}

void EventSystem::EndPress(const UiRaycastHit& hit, Vec2 screen) {
    const PointerEventData data = MakeData(screen, hit.object);
    if (PointerHandler* h = Live(m_routing.pressHandler)) {
        Component* pressed = m_routing.pressHandler.Get();
        h->OnPointerUp(data);
        const bool overSame = hit && FindHandler(hit.object, PointerHandler::kPress |
                                                                 PointerHandler::kClick) == pressed;
        if (overSame && (h->HandledPointerEvents() & PointerHandler::kClick) &&
            Live(m_routing.pressHandler))
            h->OnPointerClick(data);
    }
    if (m_routing.dragging) {
        if (PointerHandler* d = Live(m_routing.dragHandler)) d->OnEndDrag(data);
    }
    const bool captured = m_routing.captured;
    ResetPress();
    m_routing.captured = captured;
    m_routing.captureEndsNextFrame = captured;
}

void EventSystem::ResetPress() {
    m_routing.pressActive = false;
    m_routing.dragging = false;
    m_routing.pressInside = true;
    m_routing.pressHandler.Reset();
    m_routing.dragHandler.Reset();
    m_routing.pressCanvas.Reset();
}

}  // namespace engine
