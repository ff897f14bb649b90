#pragma once
// The rotating first-in-first-out queue of one pool: whatever is handed out
// moves to the back. Kept in one vector with a moving head, so the rotation
// that happens for every dot of every frame allocates nothing.
#include <cstddef>
#include <vector>

#include "platform/core/GameObject.h"

namespace kelvadi {

class PoolQueue {
  public:
    using Item = engine::Ref<engine::GameObject>;

    bool empty() const { return m_items.empty(); }
    size_t size() const { return m_items.size(); }
    const Item& front() const { return m_items[m_head]; }
    // The head goes to the back.
    void Rotate() {
        if (!m_items.empty()) m_head = (m_head + 1) % m_items.size();
    }
    void push_back(Item item) {
        // The back is just before the head.
        m_items.insert(m_items.begin() + static_cast<std::ptrdiff_t>(m_head), std::move(item));
        m_head = (m_head + 1) % m_items.size();
    }
    // Drops instances destroyed from outside that have reached the head,
    // keeping the order of the rest. Only the head is ever handed out, so a
    // destroyed entry further back costs nothing until it comes round.
    void DropDestroyedAtHead() {
        while (!m_items.empty() && !m_items[m_head]) {
            m_items.erase(m_items.begin() + static_cast<std::ptrdiff_t>(m_head));
            if (m_head >= m_items.size()) m_head = 0;
        }
    }
    // In queue order, head first.
    template <typename F>
    void ForEach(F&& f) const {
        for (size_t k = 0; k < m_items.size(); ++k) f(m_items[(m_head + k) % m_items.size()]);
    }
    const Item& at(size_t k) const { return m_items[(m_head + k) % m_items.size()]; }

  private:
    std::vector<Item> m_items;
    size_t m_head = 0;
};

}  // namespace kelvadi
