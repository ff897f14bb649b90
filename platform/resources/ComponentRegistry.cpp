/*
 * Keeps a factory for each component type name and calls it to make a new component on demand, so
 * a name has to be registered before a file that uses it is loaded.
 */
#include "platform/resources/ComponentRegistry.h"

#include "platform/core/Log.h"

namespace engine {

bool ComponentRegistry::Register(std::string typeName, Factory factory) {
    if (m_factories.contains(typeName)) {
        Log::Error("the component type \"{}\" is registered twice; the first one stays", typeName);
        return false;
    }
    m_factories.emplace(std::move(typeName), std::move(factory));
    return true;
}

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view typeName) const {
    // The map's transparent comparison takes the string_view directly, without building a
    // std::string.
    auto it = m_factories.find(typeName);
    return it == m_factories.end() ? nullptr : it->second();
}

bool ComponentRegistry::Has(std::string_view typeName) const {
    return m_factories.find(typeName) != m_factories.end();
}

std::vector<std::string> ComponentRegistry::TypeNames() const {
    std::vector<std::string> names;
    // Walks the map, so the names come out sorted, not in order of registration.
    for (const auto& [name, f] : m_factories) names.push_back(name);
    return names;
}

}  // namespace engine
