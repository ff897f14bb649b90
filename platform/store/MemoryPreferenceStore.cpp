/*
 * Answers preference reads and writes from one map whose values are either an int or a text.
 * Changes reach the map at once, so Flush has nothing to write and only counts or fails. The base
 * class's Batch takes a RollbackPoint before a group of changes and calls Flush after the
 * outermost one.
 */
#include "platform/store/MemoryPreferenceStore.h"

#include "platform/core/Log.h"

namespace engine {

std::optional<int> MemoryPreferenceStore::FindInt(std::string_view key) const {
    const auto it = m_entries.find(key);
    if (it == m_entries.end()) return std::nullopt;
    if (const int* value = std::get_if<int>(&it->second)) return *value;
    // The variant is not an int, so std::get finds a text: "12" gives 12, "2.5" gives none.
    return ParseDecimalInt(std::get<std::string>(it->second));
}

std::optional<std::string> MemoryPreferenceStore::FindString(std::string_view key) const {
    const auto it = m_entries.find(key);
    if (it == m_entries.end()) return std::nullopt;
    const std::string* text = std::get_if<std::string>(&it->second);
    return text ? std::optional<std::string>(*text) : std::nullopt;
}

bool MemoryPreferenceStore::HasKey(std::string_view key) const {
    return m_entries.find(key) != m_entries.end();
}

void MemoryPreferenceStore::SetInt(std::string_view key, int value) {
    m_entries.insert_or_assign(std::string(key), Value(value));
}

void MemoryPreferenceStore::SetString(std::string_view key, std::string_view value) {
    m_entries.insert_or_assign(std::string(key), Value(std::string(value)));
}

void MemoryPreferenceStore::DeleteKey(std::string_view key) {
    const auto it = m_entries.find(key);
    if (it != m_entries.end()) m_entries.erase(it);
}

void MemoryPreferenceStore::DeleteAll() {
    m_entries.clear();
}

bool MemoryPreferenceStore::Flush() {
    if (InBatch()) return true;
    if (m_flushFails) {
        Log::Error("Preferences were not saved: the memory store is set to fail its flushes");
        return false;
    }
    ++m_flushCount;
    return true;
}

std::function<void()> MemoryPreferenceStore::RollbackPoint() {
    // The closure owns a full copy of the map but only points at the store, so it must not outlive
    // it.
    return [this, saved = m_entries]() { m_entries = saved; };
}

}  // namespace engine
