#pragma once
// Maps the objects and components of an original tree to those of its copy,
// and, as a field visitor, repoints the Refs of a copied component.
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "platform/core/Object.h"

namespace engine {

class ReferenceMap {
  public:
    void Add(const Object& original, Object& copy) { m_map[&original] = &copy; }
    Object* Find(const Object* original) const {
        auto it = m_map.find(original);
        return it == m_map.end() ? nullptr : it->second;
    }

    // Field visitor: only references are touched; a reference to something
    // outside the copied tree keeps pointing there.
    template <typename T>
    void operator()(std::string_view, T& value) const {
        Remap(value);
    }

  private:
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

    std::unordered_map<const Object*, Object*> m_map;
};

}  // namespace engine
