#include "platform/core/Object.h"

namespace engine {

std::vector<ObjectTable::Slot>& ObjectTable::Slots() {
    // Never destroyed: Refs held in static game state may be read during
    // process exit.
    static auto* slots = s_slots = new std::vector<Slot>(1);  // slot 0 is never used
    return *slots;
}

std::vector<uint32_t>& ObjectTable::FreeSlots() {
    static auto* free = new std::vector<uint32_t>();
    return *free;
}

size_t ObjectTable::LiveCount() {
    return Slots().size() - 1 - FreeSlots().size();
}

Object::Object() {
    auto& slots = ObjectTable::Slots();
    auto& free = ObjectTable::FreeSlots();
    if (!free.empty()) {
        m_slot = free.back();
        free.pop_back();
    } else {
        m_slot = static_cast<uint32_t>(slots.size());
        slots.emplace_back();
    }
    slots[m_slot].object = this;
    m_generation = slots[m_slot].generation;
}

Object::Object(const Object&) : Object() {}

Object::~Object() {
    auto& s = ObjectTable::Slots()[m_slot];
    s.object = nullptr;
    ++s.generation;
    if (s.generation == 0) s.generation = 1;  // 0 is the null reference
    ObjectTable::FreeSlots().push_back(m_slot);
}

}  // namespace engine
