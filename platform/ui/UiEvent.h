#pragma once
// A list of callbacks a control fires (a button's onClick, a slider's
// onValueChanged). Listeners are added from code and belong to whoever added
// them: a copy of the control (Instantiate) starts with none, so a copied
// button never calls back into the original's owner.
#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

template <typename... Args>
class UiEvent {
  public:
    using Listener = std::function<void(Args...)>;

    UiEvent() = default;
    UiEvent(const UiEvent&) {}
    UiEvent& operator=(const UiEvent&) { return *this; }

    // Returns an id for RemoveListener.
    int AddListener(Listener listener) {
        const int id = m_nextId++;
        m_listeners.push_back({id, std::make_shared<Listener>(std::move(listener))});
        return id;
    }
    void RemoveListener(int id) {
        std::erase_if(m_listeners, [id](const Entry& e) { return e.id == id; });
    }
    void RemoveAllListeners() { m_listeners.clear(); }
    size_t listenerCount() const { return m_listeners.size(); }

    // Calls the listeners in the order they were added. A listener may add or
    // remove listeners: one removed meanwhile is not called, one added
    // meanwhile waits for the next Invoke.
    void Invoke(Args... args) {
        if (m_listeners.empty()) return;
        const std::vector<Entry> snapshot = m_listeners;
        for (const Entry& e : snapshot) {
            const bool stillThere = std::any_of(m_listeners.begin(), m_listeners.end(),
                                                [&](const Entry& x) { return x.id == e.id; });
            if (stillThere && *e.listener) (*e.listener)(args...);
        }
    }

  private:
    struct Entry {
        int id;
        std::shared_ptr<Listener> listener;
    };
    std::vector<Entry> m_listeners;
    int m_nextId = 1;
};

}  // namespace engine
