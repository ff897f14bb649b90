#pragma once
// A list of callbacks a control fires (a button's onClick, a slider's
// onValueChanged). Listeners are added from code and belong to whoever added
// them: a copy of the control (Instantiate) starts with none, so a copied
// button never calls back into the original's owner.
#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/RuntimeState.h"

namespace engine {

template <typename... Args>
class UiEvent {
  public:
    using Listener = std::function<void(Args...)>;

    // Returns an id for RemoveListener.
    int AddListener(Listener listener) {
        const int id = m_listeners.nextId++;
        m_listeners.entries.push_back({id, std::make_shared<Listener>(std::move(listener))});
        return id;
    }
    void RemoveListener(int id) {
        std::erase_if(m_listeners.entries, [id](const Entry& e) { return e.id == id; });
    }
    void RemoveAllListeners() { m_listeners.entries.clear(); }
    size_t listenerCount() const { return m_listeners.entries.size(); }

    // Calls the listeners in the order they were added. A listener may add or
    // remove listeners: one removed meanwhile is not called, one added
    // meanwhile waits for the next Invoke.
    void Invoke(Args... args) {
        if (m_listeners.entries.empty()) return;
        // The listeners are called from a copy, so that they may change the
        // list. The copy takes the kept buffer (nothing is allocated for a
        // control that fires every frame, a scroll view while it moves); a
        // call from inside a listener finds it taken and makes its own.
        const std::shared_ptr<const int> alive = m_listeners.alive;
        std::vector<Entry> snapshot = std::move(m_listeners.snapshot);
        snapshot.assign(m_listeners.entries.begin(), m_listeners.entries.end());
        for (const Entry& e : snapshot) {
            // A listener may destroy the control, and this event with it.
            if (alive.use_count() == 1) return;
            const bool stillThere =
                std::any_of(m_listeners.entries.begin(), m_listeners.entries.end(),
                            [&](const Entry& x) { return x.id == e.id; });
            if (stillThere && *e.listener) (*e.listener)(args...);
        }
        if (alive.use_count() == 1) return;
        snapshot.clear();  // drops the shared copies of the listeners
        m_listeners.snapshot = std::move(snapshot);
    }

  private:
    struct Entry {
        int id;
        std::shared_ptr<Listener> listener;
    };
    struct Listeners {
        std::vector<Entry> entries;
        std::vector<Entry> snapshot;  // Invoke's kept buffer
        // Held only by the event (and, while they run, by Invoke): tells
        // Invoke whether a listener destroyed the event.
        std::shared_ptr<const int> alive = std::make_shared<const int>(0);
        int nextId = 1;
    };
    RuntimeState<Listeners> m_listeners;
};

}  // namespace engine
