/*
 * Groups changes for any store, undoing them on an exception, and parses texts strictly as ints.
 */
#include "platform/store/PreferenceStore.h"

#include <charconv>

#include "platform/core/Log.h"

namespace engine {

bool PreferenceStore::Batch(const std::function<void()>& changes) {
    const std::function<void()> rollback = RollbackPoint();
    ++m_batchDepth;
    try {
        changes();
    } catch (const std::exception& e) {
        --m_batchDepth;
        rollback();
        Log::Error("A group of preference changes was undone: {}", e.what());
        throw;
    } catch (...) {
        --m_batchDepth;
        rollback();
        Log::Error("A group of preference changes was undone by an unknown exception");
        throw;
    }
    --m_batchDepth;
    // The depth is already lowered, so the outermost batch really flushes, while an inner one
    // returns true without flushing.
    return InBatch() || Flush();
}

std::optional<int> PreferenceStore::ParseDecimalInt(std::string_view text) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // Parsing "2.5" stops at the dot, short of the end; "99999999999" sets the error instead.
    if (error != std::errc() || stop != end) return std::nullopt;
    return value;
}

}  // namespace engine
