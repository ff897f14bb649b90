#pragma once
// An object of a scene: name, tag, layer, active flag, a Transform and its
// other components, and its children. A GameObject made with the public
// constructor is a template (it belongs to no world and runs no callbacks);
// live objects are made by ObjectWorld::CreateGameObject and Instantiate.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/Component.h"

namespace engine {

class Engine;
class ObjectWorld;
class Transform;

class GameObject final : public Object {
  public:
    explicit GameObject(std::string name = "GameObject");
    ~GameObject() override;
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    const std::string& tag() const { return m_tag; }
    void SetTag(std::string tag);
    bool CompareTag(std::string_view tag) const { return m_tag == tag; }
    int layer() const { return m_layer; }
    void SetLayer(int layer);

    Transform& transform() const { return *m_transform; }

    bool activeSelf() const { return m_activeSelf; }
    bool activeInHierarchy() const;
    // Runs OnEnable/OnDisable (and Awake on a first activation) at once, over
    // the subtree whose hierarchy state changes, parents before children.
    void SetActive(bool value);

    // nullptr for a template.
    ObjectWorld* world() const { return m_world; }
    // The same as the engine that runs it (see Component::engine).
    template <typename E = Engine>
    E* engine() const {
        return static_cast<E*>(m_world);
    }
    bool IsTemplate() const { return m_world == nullptr; }
    // Set by ObjectWorld::Destroy: the object goes at the end of the frame.
    bool IsDestroyPending() const { return m_destroyPending; }

    template <typename T, typename... Args>
    T& AddComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        AttachComponent(std::move(owned));
        return ref;
    }
    // Adds an already made component (from the component registry).
    Component& AttachComponent(std::unique_ptr<Component> component);

    template <typename T>
    T* GetComponent() const {
        for (const auto& c : m_components)
            if (auto* t = As<T>(c.get()); t && !c->m_life.destroyed) return t;
        return nullptr;
    }
    // `c` as a T, or nullptr: by type identity for a final component type,
    // by dynamic_cast for a base class.
    template <typename T>
    static T* As(Component* c) {
        if constexpr (std::is_final_v<T> && requires { T::StaticTypeId(); }) {
            return c->GetTypeId() == T::StaticTypeId() ? static_cast<T*>(c) : nullptr;
        } else {
            return dynamic_cast<T*>(c);
        }
    }
    template <typename T>
    void GetComponents(std::vector<T*>& out) const {
        for (const auto& c : m_components)
            if (auto* t = As<T>(c.get()); t && !c->m_life.destroyed) out.push_back(t);
    }
    // Searches this object, then its children depth first.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy() && !IsTemplate()) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (const auto& child : m_children)
            if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <typename T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->m_parent)
            if (T* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return m_components; }

    // Builds a template tree (loaders use it); live objects get children
    // through ObjectWorld::CreateGameObject or Transform::SetParent.
    GameObject& CreateTemplateChild(std::string name);

    GameObject* parent() const { return m_parent; }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return m_children; }

    template <typename F>
    void ForEachInTree_Const(F&& f) const {
        f(*this);
        for (size_t i = 0; i < m_children.size(); ++i) m_children[i]->ForEachInTree_Const(f);
    }
    // Visits this object and its descendants, parents first.
    template <typename F>
    void ForEachInTree(F&& f) {
        f(*this);
        for (size_t i = 0; i < m_children.size(); ++i) m_children[i]->ForEachInTree(f);
    }

  private:
    friend class ObjectWorld;
    friend class Transform;
    friend class Component;
    friend class ActivationWalk;

    std::string m_name;
    std::string m_tag = "Untagged";
    int m_layer = 0;
    bool m_activeSelf = true;
    bool m_destroyPending = false;
    bool m_dontDestroyOnLoad = false;
    mutable uint8_t m_watched = 0;  // ObjectWorld::WatchStructure bits
    ObjectWorld* m_world = nullptr;
    GameObject* m_parent = nullptr;
    Transform* m_transform = nullptr;
    std::vector<std::unique_ptr<Component>> m_components;
    std::vector<std::unique_ptr<GameObject>> m_children;
};

template <typename T>
T* Component::GetComponent() const {
    return m_life.gameObject->GetComponent<T>();
}

template <typename T>
Object* ResolveReferenceTarget(GameObject& object) {
    if constexpr (std::is_same_v<T, GameObject>) {
        return &object;
    } else {
        return object.GetComponent<T>();
    }
}

}  // namespace engine
