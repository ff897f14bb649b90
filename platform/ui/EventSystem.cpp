#include "platform/ui/EventSystem.h"

#include "platform/core/Log.h"
#include "platform/core/ObjectWorld.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiRaycaster.h"

namespace engine {

// What the event system installs as the engine's input hook. Another hook
// that was there first keeps running, before it.
struct EventSystem::Hook {
    Ref<EventSystem> system;
    std::function<void(ObjectWorld&)> previous;

    void operator()(ObjectWorld& e) const {
        if (previous) previous(e);
        if (EventSystem* s = system.Get(); s && s->isActiveAndEnabled()) s->Process();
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
    std::vector<EventSystem*> all;
    engine.FindObjectsOfType<EventSystem>(all);
    for (EventSystem* s : all)
        if (s->isActiveAndEnabled()) return s;
    return nullptr;
}

void EventSystem::OnEnable() {
    ObjectWorld& e = world();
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
    ResetPress();
    m_over = false;
    m_captured = false;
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
    return m_over;
}

bool EventSystem::IsPointerCapturedByUi() {
    Process();
    return m_captured;
}

GameObject* EventSystem::hitObject() {
    Process();
    return m_hit.Get();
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
    d.canvas = m_pressCanvas.Get();
    if (d.canvas) {
        d.position = d.canvas->ScreenToCanvas(screen);
        d.pressPosition = d.canvas->ScreenToCanvas(m_pressScreen);
        d.delta = d.position - d.canvas->ScreenToCanvas(m_lastScreen);
    }
    return d;
}

void EventSystem::Process() {
    if (!gameObject().world()) return;
    ObjectWorld& e = world();
    const int64_t frame = e.time().frameCount;
    if (m_processedFrame == frame) return;
    m_processedFrame = frame;
    if (m_captureEndsNextFrame) {
        m_captured = false;
        m_captureEndsNextFrame = false;
    }

    const Input* latched = e.subsystem<Input>();
    if (!latched) return;  // a bare world without the engine's input
    const Input& input = *latched;

    // The frame's events in the order they came: a press is judged where it
    // went down and a release where it came up, however far the pointer
    // moved in between.
    for (const PointerEvent& event : input.pointerEvents()) {
        const UiRaycastHit at = UiRaycaster::Raycast(e, event.position);
        switch (event.kind) {
            case PointerEvent::Kind::Down:
                if (m_pressActive) EndPress(at, m_lastScreen);  // a release we never saw
                BeginPress(at, event.position);
                break;
            case PointerEvent::Kind::Move:
                if (m_pressActive) MovePress(at, event.position);
                break;
            case PointerEvent::Kind::Up:
                if (m_pressActive) {
                    MovePress(at, event.position);
                    if (m_pressActive) EndPress(at, event.position);
                }
                break;
        }
        m_lastScreen = event.position;
    }

    const Vec2 screen = input.pointerPosition();
    const UiRaycastHit hit = UiRaycaster::Raycast(e, screen);
    m_over = static_cast<bool>(hit);
    m_hit = hit.object;
    if (m_pressActive && input.pointerEvents().empty()) MovePress(hit, screen);
    if (m_pressActive && !input.GetPointer()) EndPress(hit, screen);
    m_lastScreen = screen;
}

void EventSystem::BeginPress(const UiRaycastHit& hit, Vec2 screen) {
    ResetPress();
    m_pressActive = true;
    m_captured = static_cast<bool>(hit);
    m_captureEndsNextFrame = false;
    m_pressScreen = m_lastScreen = screen;
    if (!hit) return;
    m_pressCanvas = hit.canvas;
    const PointerEventData data = MakeData(screen, hit.object);
    m_pressHandler = FindHandler(hit.object, PointerHandler::kPress | PointerHandler::kClick);
    m_dragHandler = FindHandler(hit.object, PointerHandler::kDrag);
    if (PointerHandler* h = Live(m_pressHandler)) h->OnPointerDown(data);
    if (PointerHandler* h = Live(m_dragHandler)) h->OnInitializePotentialDrag(data);
}

void EventSystem::MovePress(const UiRaycastHit& hit, Vec2 screen) {
    const PointerEventData data = MakeData(screen, hit.object);
    if (PointerHandler* h = Live(m_pressHandler)) {
        const bool inside = hit && IsAtOrBelow(hit.object, m_pressHandler->gameObject());
        if (inside != m_pressInside) {
            m_pressInside = inside;
            if (inside) {
                h->OnPointerEnter(data);
            } else {
                h->OnPointerExit(data);
            }
        }
    }
    PointerHandler* drag = Live(m_dragHandler);
    if (!drag) return;
    if (!m_dragging) {
        const float moved = Vec2::Distance(data.position, data.pressPosition);
        const float threshold = drag->UsesDragThreshold() ? dragThreshold : 0.0f;
        if (moved <= 0 || moved < threshold) return;
        m_dragging = true;
        if (m_pressHandler.Get() != m_dragHandler.Get()) {
            // The drag takes the pointer: the pressed control lets go.
            if (PointerHandler* pressed = Live(m_pressHandler)) pressed->OnPointerUp(data);
            m_pressHandler.Reset();
        }
        drag->OnBeginDrag(data);
        if (!(drag = Live(m_dragHandler))) return;
    }
    drag->OnDrag(data);
}

void EventSystem::EndPress(const UiRaycastHit& hit, Vec2 screen) {
    const PointerEventData data = MakeData(screen, hit.object);
    if (PointerHandler* h = Live(m_pressHandler)) {
        Component* pressed = m_pressHandler.Get();
        h->OnPointerUp(data);
        const bool overSame = hit && FindHandler(hit.object, PointerHandler::kPress |
                                                                 PointerHandler::kClick) == pressed;
        if (overSame && (h->HandledPointerEvents() & PointerHandler::kClick) &&
            Live(m_pressHandler))
            h->OnPointerClick(data);
    }
    if (m_dragging) {
        if (PointerHandler* d = Live(m_dragHandler)) d->OnEndDrag(data);
    }
    const bool captured = m_captured;
    ResetPress();
    m_captured = captured;
    m_captureEndsNextFrame = captured;
}

void EventSystem::ResetPress() {
    m_pressActive = false;
    m_dragging = false;
    m_pressInside = true;
    m_pressHandler.Reset();
    m_dragHandler.Reset();
    m_pressCanvas.Reset();
}

}  // namespace engine
