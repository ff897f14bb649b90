#pragma once
// Named operations that controls of a screen file call. A button in an
// object file names what it does ("action": "BackPlayToHome") and, where the
// operation takes one, the object it acts on ("actionArgument": "panel");
// the component that owns the operation registers it here when it wakes.
// Screens stay data: the file says which button does what, the code says
// what the operation is.
//
// One table per world (a subsystem). An entry belongs to the component that
// registered it and reads as absent once that component is gone, so a
// button never calls into a destroyed owner. A name registered again by a
// live owner is refused and logged: two hubs answering one button would be
// a fault of the scene.
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace engine {

class UiActions {
  public:
    using Action = std::function<void(GameObject* argument)>;

    // nullptr when the component's world has no table (a bare test world).
    static UiActions* Of(const Component& component);

    bool Register(std::string name, const Component& owner, Action action);
    // Removes every action the owner registered.
    void UnregisterAll(const Component& owner);
    bool Has(std::string_view name) const;

    // Runs the action; an unknown name (or one whose owner is gone) is
    // logged once per name and answers false.
    bool Invoke(std::string_view name, GameObject* argument = nullptr);

  private:
    struct Entry {
        Ref<Component> owner;
        Action action;
    };
    const Entry* Live(std::string_view name) const;

    std::unordered_map<std::string, Entry> m_actions;
    std::unordered_map<std::string, bool> m_reportedMissing;
};

}  // namespace engine
