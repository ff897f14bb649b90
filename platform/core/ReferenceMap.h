#pragma once
// Maps the objects and components of an original tree to those of its copy,
// and, as a field visitor, repoints the Refs of a copied component.
#include <algorithm>
#include <functional>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/Object.h"

namespace engine {

class ReferenceMap {
  public:
    // Every pair is added before the first look-up (a copy is made whole,
    // then its references are repointed): the pairs are kept in a plain list
    // and sorted once, which costs a small copy (a pool's dot, three pairs)
    // no hash table.
    void Add(const Object& original, Object& copy) {
        m_pairs.emplace_back(&original, &copy);
        m_sorted = false;
    }
    Object* Find(const Object* original) const {
        if (!m_sorted) {
            std::sort(m_pairs.begin(), m_pairs.end(), [](const Pair& a, const Pair& b) {
                return std::less<const Object*>()(a.first, b.first);
            });
            m_sorted = true;
        }
        auto it = std::lower_bound(
            m_pairs.begin(), m_pairs.end(), original,
            [](const Pair& p, const Object* o) { return std::less<const Object*>()(p.first, o); });
        return it != m_pairs.end() && it->first == original ? it->second : nullptr;
    }

    // Field visitor: only references are touched; a reference to something
    // outside the copied tree keeps pointing there.
    template <typename T>
    void operator()(std::string_view, T& value) const {
        Remap(value);
    }

  private:
    using Pair = std::pair<const Object*, Object*>;

    template <typename T>
    void Remap(Ref<T>& ref) const {
        if (Object* copy = Find(ref.Get())) ref = static_cast<T*>(copy);
    }
    template <typename T>
    void Remap(std::vector<T>& list) const {
        for (auto& item : list) Remap(item);
    }
    template <typename T>
    void Remap(T& value) const {
        if constexpr (requires { value.Reflect(*this); }) {
            value.Reflect(*this);
        }
    }

    mutable std::vector<Pair> m_pairs;
    mutable bool m_sorted = true;
};

}  // namespace engine
