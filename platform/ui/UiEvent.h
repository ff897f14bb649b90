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
        const std::vector<Entry> snapshot = m_listeners.entries;
        for (const Entry& e : snapshot) {
            const bool stillThere =
                std::any_of(m_listeners.entries.begin(), m_listeners.entries.end(),
                            [&](const Entry& x) { return x.id == e.id; });
            if (stillThere && *e.listener) (*e.listener)(args...);
        }
    }

  private:
    struct Entry {
        int id;
        std::shared_ptr<Listener> listener;
    };
    struct Listeners {
        std::vector<Entry> entries;
        int nextId = 1;
    };
    RuntimeState<Listeners> m_listeners;
};

}  // namespace engine
