/*
 * Connects action names to callbacks, so a control can run code it knows only by name. Register
 * files a callback together with its owner, and lookups go through Live, which treats an entry
 * whose owner is gone as absent.
 */
#include "platform/ui/UiActions.h"

#include <vector>

#include "platform/core/Log.h"
#include "platform/core/ObjectWorld.h"

namespace engine {

UiActions* UiActions::Of(const Component& component) {
    return component.world().subsystem<UiActions>();
}

const UiActions::Entry* UiActions::Live(std::string_view name) const {
    auto it = m_actions.find(std::string(name));
    if (it == m_actions.end() || !it->second.owner) return nullptr;
    return &it->second;
}

bool UiActions::Register(std::string name, const Component& owner, Action action) {
    // The same owner may replace its action, and a name whose owner is gone is free again.
    if (const Entry* existing = Live(name); existing && existing->owner.Get() != &owner) {
        Log::Error("UI action \"{}\" is already registered by {}; {} may not take it over", name,
                   existing->owner->gameObject().name(), owner.gameObject().name());
        return false;
    }
    // Forgets the earlier report, so a name that goes missing again later is logged anew.
    m_reportedMissing.erase(name);
    m_actions[std::move(name)] =
        Entry{Ref<Component>(const_cast<Component*>(&owner)), std::move(action)};
    return true;
}

void UiActions::UnregisterAll(const Component& owner) {
    std::erase_if(m_actions, [&owner](const auto& item) {
        // Entries whose owner is gone are swept out too, since Live only ignores them.
        return !item.second.owner || item.second.owner.Get() == &owner;
    });
}

bool UiActions::Has(std::string_view name) const {
    return Live(name) != nullptr;
}

bool UiActions::Invoke(std::string_view name, GameObject* argument) {
    const Entry* entry = Live(name);
    if (!entry) {
        auto [it, first] = m_reportedMissing.emplace(std::string(name), true);
        if (first) Log::Error("UI action \"{}\" is not registered; the control does nothing", name);
        return false;
    }
    // A copy: the action may register or unregister actions meanwhile.
    Action action = entry->action;
    action(argument);
    return true;
}

}  // namespace engine
