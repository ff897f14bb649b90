#include "platform/ui/ScreenStack.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Screen.h"

namespace engine {

bool ScreenStack::Push(GameObject& screen) {
    return Ask(Kind::Push, &screen);
}

bool ScreenStack::Pop() {
    return Ask(Kind::Pop, nullptr);
}

bool ScreenStack::Replace(GameObject& screen) {
    return Ask(Kind::Replace, &screen);
}

bool ScreenStack::Ask(Kind kind, GameObject* screen) {
    if (busy()) {
        Log::Debug("screens: a change asked for while another is under way; ignored");
        return false;
    }
    DropDestroyed();
    if (screen && Contains(*screen)) {
        Log::Error("screens: \"{}\" is already shown; not shown twice", screen->name());
        return false;
    }
    if (kind == Kind::Pop && m_entries.empty()) return false;
    m_pending = {kind, screen};
    if (!m_deferred) ApplyPending();
    return true;
}

GameObject* ScreenStack::top() const {
    for (auto it = m_entries.rbegin(); it != m_entries.rend(); ++it)
        if (GameObject* o = it->screen.Get(); o && !o->IsDestroyPending()) return o;
    return nullptr;
}

size_t ScreenStack::size() const {
    return static_cast<size_t>(std::count_if(
        m_entries.begin(), m_entries.end(),
        [](const Entry& e) { return e.screen.Get() && !e.screen->IsDestroyPending(); }));
}

bool ScreenStack::Contains(const GameObject& screen) const {
    return std::any_of(m_entries.begin(), m_entries.end(),
                       [&](const Entry& e) { return e.screen.Get() == &screen; });
}

void ScreenStack::DropDestroyed() {
    std::erase_if(m_entries,
                  [](const Entry& e) { return !e.screen.Get() || e.screen->IsDestroyPending(); });
    // The top one went: the screen it covered takes input again.
    if (!m_entries.empty()) Uncover(m_entries.back());
}

void ScreenStack::Cover(Entry& entry) {
    if (entry.covered) return;
    GameObject& o = *entry.screen;
    CanvasGroup* group = o.GetComponent<CanvasGroup>();
    if (!group) group = &o.AddComponent<CanvasGroup>();
    entry.groupWasInteractable = group->interactable;
    group->interactable = false;
    entry.covered = true;
}

void ScreenStack::Uncover(Entry& entry) {
    if (!entry.covered) return;
    if (CanvasGroup* group = entry.screen->GetComponent<CanvasGroup>())
        group->interactable = entry.groupWasInteractable;
    entry.covered = false;
}

void ScreenStack::ApplyPending() {
    const PendingChange request = std::exchange(m_pending, {});
    DropDestroyed();
    GameObject* screen = request.screen.Get();
    if (request.kind == Kind::None) return;
    if (request.kind != Kind::Pop && (!screen || screen->IsDestroyPending())) {
        Log::Warning("screens: a screen to show was destroyed before it could be shown");
        return;
    }
    if (request.kind == Kind::Pop || request.kind == Kind::Replace) {
        if (!m_entries.empty()) {
            Entry gone = m_entries.back();
            m_entries.pop_back();
            Uncover(gone);
            gone.screen->SetActive(false);
        }
    }
    if (request.kind == Kind::Pop) {
        if (!m_entries.empty()) Uncover(m_entries.back());
        return;
    }
    if (!m_entries.empty()) Cover(m_entries.back());
    m_entries.push_back({screen});
    screen->SetActive(true);
}

void ScreenStack::DeliverBack() {
    GameObject* o = top();
    if (!o || !o->activeInHierarchy()) return;
    if (Screen* s = o->GetComponent<Screen>(); s && s->isActiveAndEnabled()) s->onBack.Invoke();
}

void ScreenStack::Clear() {
    m_entries.clear();
    m_pending = {};
    m_transitionRunning = false;
}

}  // namespace engine
