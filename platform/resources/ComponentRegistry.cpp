#include "platform/resources/ComponentRegistry.h"

namespace engine {

void ComponentRegistry::Register(std::string typeName, Factory factory) {
    m_factories[std::move(typeName)] = std::move(factory);
}

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view typeName) const {
    auto it = m_factories.find(typeName);
    return it == m_factories.end() ? nullptr : it->second();
}

bool ComponentRegistry::Has(std::string_view typeName) const {
    return m_factories.find(typeName) != m_factories.end();
}

std::vector<std::string> ComponentRegistry::TypeNames() const {
    std::vector<std::string> names;
    for (const auto& [name, f] : m_factories) names.push_back(name);
    return names;
}

}  // namespace engine
