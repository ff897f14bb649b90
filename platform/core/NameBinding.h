#pragma once
// Fills a component's reference fields from objects named after them.
// The pieces of a scene come from several object files (a screen each); a
// component that knits them together (a hub) cannot point into another file
// by id, so each object that a field stands for carries the field's name,
// and binding finds it:
//
//   BindByName(hub, roots)   // hub.topHome = the object named "topHome", ...
//
// A single reference takes the shallowest object of that name under the
// roots (breadth first, inactive objects included, the roots in order), so
// a label of a screen wins over a same-named label deep inside a list of
// cells. A list of references takes every object of that name, in the same
// order. A field already set is left alone; a field that finds nothing is
// reported in the answer and stays unset.
#include <deque>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace engine {

namespace name_binding {

// Every object under the roots, shallowest first (breadth first, the roots
// in order).
template <typename F>
void VisitShallowestFirst(const std::vector<GameObject*>& roots, F&& visit) {
    std::deque<GameObject*> queue(roots.begin(), roots.end());
    while (!queue.empty()) {
        GameObject* o = queue.front();
        queue.pop_front();
        if (!o) continue;
        visit(*o);
        const Transform& t = o->transform();
        for (int i = 0; i < t.childCount(); ++i) queue.push_back(&t.GetChild(i).gameObject());
    }
}

// Every object named `name` under the roots, shallowest first.
inline void FindAllNamed(const std::vector<GameObject*>& roots, std::string_view name,
                         std::vector<GameObject*>& out) {
    VisitShallowestFirst(roots, [&](GameObject& o) {
        if (o.name() == name) out.push_back(&o);
    });
}

template <typename T>
T* As(GameObject& o) {
    if constexpr (std::is_same_v<T, GameObject>)
        return &o;
    else
        return o.GetComponent<T>();
}

class Binder {
  public:
    explicit Binder(const std::vector<GameObject*>& roots) : m_roots(roots) {}

    template <typename T>
    void operator()(std::string_view name, T& value) {
        Bind(name, value);
    }

    std::vector<std::string> missing;

  private:
    template <typename T>
    void Bind(std::string_view name, Ref<T>& ref) {
        if (ref) return;
        for (GameObject* o : Named(name))
            if (T* target = As<T>(*o)) {
                ref = target;
                return;
            }
        missing.emplace_back(name);
    }
    template <typename T>
    void Bind(std::string_view name, std::vector<Ref<T>>& list) {
        if (!list.empty()) return;
        for (GameObject* o : Named(name))
            if (T* target = As<T>(*o)) list.emplace_back(target);
        if (list.empty()) missing.emplace_back(name);
    }
    template <typename T>
    void Bind(std::string_view, T&) {}  // values are not bound

    // FindAllNamed's answer, from one walk of the roots for all the fields
    // (binding moves no object, so the walk holds for the whole binding).
    const std::vector<GameObject*>& Named(std::string_view name) {
        if (!m_indexed) {
            m_indexed = true;
            VisitShallowestFirst(m_roots,
                                 [this](GameObject& o) { m_byName[o.name()].push_back(&o); });
        }
        static const std::vector<GameObject*> kNone;
        const auto it = m_byName.find(name);
        return it == m_byName.end() ? kNone : it->second;
    }

    const std::vector<GameObject*>& m_roots;
    bool m_indexed = false;
    std::unordered_map<std::string_view, std::vector<GameObject*>> m_byName;
};

}  // namespace name_binding

// Returns the names of the reference fields that found no object.
template <typename C>
std::vector<std::string> BindByName(C& component, const std::vector<GameObject*>& roots) {
    name_binding::Binder binder(roots);
    component.Reflect(binder);
    return binder.missing;
}

}  // namespace engine
