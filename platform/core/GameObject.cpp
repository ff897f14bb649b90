/*
 * Builds, changes and tears down a tree in which each object owns its components and children,
 * while parent, world and transform are plain pointers. The world pointer decides how far a change
 * reaches: without one, a new tag, active flag or component is only stored; with one, the world is
 * told or activation runs as well.
 */
#include "platform/core/GameObject.h"

#include "platform/core/ActivationWalk.h"
#include "platform/core/ObjectWorld.h"
#include "platform/core/Transform.h"

namespace engine {

GameObject::GameObject(std::string name) : m_name(std::move(name)) {
    auto t = std::make_unique<Transform>();
    t->m_life.gameObject = this;
    m_transform = t.get();
    // Goes in first, so the destructor, which pops from the back, reaches it last.
    m_components.push_back(std::move(t));
}

GameObject::~GameObject() {
    // Children first, then components (the transform last), so that nothing
    // sees a half-destroyed parent.
    m_children.clear();
    while (!m_components.empty()) m_components.pop_back();
}

void GameObject::SetTag(std::string tag) {
    m_tag = std::move(tag);
    if (m_world) m_world->NoteChangeOf(*this);  // tag searches are cached by it
}

void GameObject::SetLayer(int layer) {
    // Out of range falls back to 0 instead of clamping: both -1 and 32 give layer 0.
    m_layer = (layer >= 0 && layer < 32) ? layer : 0;
}

bool GameObject::activeInHierarchy() const {
    for (const GameObject* o = this; o; o = o->m_parent)
        if (!o->m_activeSelf) return false;
    return true;
}

void GameObject::SetActive(bool value) {
    if (m_activeSelf == value) return;
    // Under an inactive parent the flag still changes, but no hierarchy state does, so the walk is
    // skipped.
    const bool parentActive = !m_parent || m_parent->activeInHierarchy();
    m_activeSelf = value;
    if (m_world) m_world->NoteChangeOf(*this);
    if (parentActive && m_world) ActivationWalk::Apply(*this);
}

GameObject& GameObject::CreateTemplateChild(std::string name) {
    auto child = std::make_unique<GameObject>(std::move(name));
    child->m_parent = this;
    GameObject& ref = *child;
    m_children.push_back(std::move(child));
    return ref;
}

Component& GameObject::AttachComponent(std::unique_ptr<Component> component) {
    Component& c = *component;
    // Set before activation because Component::GetComponent dereferences it.
    c.m_life.gameObject = this;
    m_components.push_back(std::move(component));
    if (m_world) {
        m_world->Register(c);
        ActivationWalk::ApplyComponent(c);
    }
    return c;
}

}  // namespace engine
