/*
 * Keeps a bottom-to-top list of shown screens and lets only the top one take input, by switching
 * the CanvasGroup of each covered one off and later restoring it. Push, Pop and Replace all go
 * through Ask, which either refuses or stores a single pending change. ApplyPending carries it
 * out, at once outside a frame or when the engine calls it at the frame's end. There, entries that
 * left on their own are dropped first, then the request is applied, and screens waiting in
 * m_adopted go on top last.
 */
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

// True means only that the request was accepted: inside a frame it still waits, and a screen
// destroyed before the end of the frame is never shown.
bool ScreenStack::Ask(Kind kind, GameObject* screen) {
    if (busy()) {
        Log::Debug("screens: a change asked for while another is under way; ignored");
        return false;
    }
    // Entries that hid themselves go first, so such a screen can be pushed again and Pop is judged
    // by what is really left.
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

void ScreenStack::Adopt(GameObject& screen) {
    if (Contains(screen)) return;
    if (m_deferred) {
        const bool waiting =
            std::any_of(m_adopted.begin(), m_adopted.end(),
                        [&](const Ref<GameObject>& o) { return o.Get() == &screen; });
        if (!waiting) m_adopted.emplace_back(&screen);
        return;
    }
    m_adopted.emplace_back(&screen);
    DropDestroyed();
    AdoptWaiting();
}

void ScreenStack::AdoptWaiting() {
    // The list is emptied before the loop, and each screen is tested again because it may have
    // been hidden since Adopt. A screen both pushed and adopted in one frame is on the stack by
    // now and is skipped.
    for (const Ref<GameObject>& waiting : std::exchange(m_adopted, {})) {
        GameObject* o = waiting.Get();
        if (!o || o->IsDestroyPending() || !o->activeSelf() || Contains(*o)) continue;
        if (!m_entries.empty()) Cover(m_entries.back());
        m_entries.push_back({o});
    }
}

// Tests the object's own active flag, so a screen under an inactive parent keeps its place.
bool ScreenStack::Gone(const Entry& e) {
    const GameObject* o = e.screen.Get();
    return !o || o->IsDestroyPending() || !o->activeSelf();
}

// Gone entries can linger until the next DropDestroyed, so they are skipped here and in size().
GameObject* ScreenStack::top() const {
    for (auto it = m_entries.rbegin(); it != m_entries.rend(); ++it)
        if (!Gone(*it)) return it->screen.Get();
    return nullptr;
}

size_t ScreenStack::size() const {
    return static_cast<size_t>(
        std::count_if(m_entries.begin(), m_entries.end(), [](const Entry& e) { return !Gone(e); }));
}

bool ScreenStack::Contains(const GameObject& screen) const {
    return std::any_of(m_entries.begin(), m_entries.end(),
                       [&](const Entry& e) { return e.screen.Get() == &screen; });
}

void ScreenStack::DropDestroyed() {
    // A covered screen that leaves (hidden by its own code) gets its group
    // back, should it be shown again later.
    for (Entry& e : m_entries)
        if (e.screen.Get() && Gone(e)) Uncover(e);
    std::erase_if(m_entries, Gone);
    // The top one went: the screen it covered takes input again.
    if (!m_entries.empty()) Uncover(m_entries.back());
}

// A covered screen whose code turned its input back on meanwhile (a panel
// re-showing itself under a closing dialog) stays off until it is on top.
void ScreenStack::HoldCovered() {
    for (Entry& e : m_entries) {
        if (!e.covered || Gone(e)) continue;
        if (CanvasGroup* group = e.screen->GetComponent<CanvasGroup>();
            group && group->interactable()) {
            e.groupWasInteractable = true;
            group->SetInteractable(false);
        }
    }
}

void ScreenStack::Cover(Entry& entry) {
    // A second pass would record the false set by the first one as the screen's own setting.
    if (entry.covered) return;
    GameObject& o = *entry.screen;
    CanvasGroup* group = o.GetComponent<CanvasGroup>();
    if (!group) group = &o.AddComponent<CanvasGroup>();
    entry.groupWasInteractable = group->interactable();
    group->SetInteractable(false);
    entry.covered = true;
}

void ScreenStack::Uncover(Entry& entry) {
    if (!entry.covered) return;
    if (CanvasGroup* group = entry.screen->GetComponent<CanvasGroup>())
        group->SetInteractable(group->interactable() || entry.groupWasInteractable);
    entry.covered = false;
}

void ScreenStack::ApplyPending() {
    // Taken out before anything runs, so busy() no longer counts this request while screens are
    // being switched.
    const PendingChange request = std::exchange(m_pending, {});
    DropDestroyed();
    HoldCovered();
    ApplyRequest(request);
    // What other code showed in this frame goes over what was asked for.
    AdoptWaiting();
}

void ScreenStack::ApplyRequest(const PendingChange& request) {
    GameObject* screen = request.screen.Get();
    if (request.kind == Kind::None) return;
    // Checked before the old top is removed: a Replace whose new screen has died leaves the stack
    // as it was.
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
    // After a Replace the entry below is still covered and this does nothing: with A, B on the
    // stack, replacing B by C gives A, C and A never takes input in between.
    if (!m_entries.empty()) Cover(m_entries.back());
    m_entries.push_back({screen});
    screen->SetActive(true);
}

// A top screen without an enabled Screen component swallows the key; it isn't passed to the one
// below.
void ScreenStack::DeliverBack() {
    GameObject* o = top();
    if (!o || !o->activeInHierarchy()) return;
    if (Screen* s = o->GetComponent<Screen>(); s && s->isActiveAndEnabled()) s->onBack.Invoke();
}

// Groups are not restored here, so a covered object that outlives this call stays
// non-interactable.
void ScreenStack::Clear() {
    m_entries.clear();
    m_pending = {};
    m_adopted.clear();
    m_transitionRunning = false;
}

}  // namespace engine
