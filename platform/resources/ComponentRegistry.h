#pragma once
// The one registry from a data file's component "type" to the component it
// makes. Engine components are registered by RegisterEngineComponents
// (platform/engine/EngineComponents.h); the game adds its own at start-up.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"

namespace engine {

class ComponentRegistry {
  public:
    using Factory = std::function<std::unique_ptr<Component>()>;

    // A name already registered is refused (logged as an error naming it)
    // and the first registration stays: two types answering to one name
    // would make every file that names it load whichever came last.
    template <typename T>
    bool Register() {
        return Register(std::string(T::TypeName), [] { return std::make_unique<T>(); });
    }
    bool Register(std::string typeName, Factory factory);

    // nullptr for an unknown type.
    std::unique_ptr<Component> Create(std::string_view typeName) const;
    bool Has(std::string_view typeName) const;
    std::vector<std::string> TypeNames() const;

  private:
    std::map<std::string, Factory, std::less<>> m_factories;
};

}  // namespace engine
