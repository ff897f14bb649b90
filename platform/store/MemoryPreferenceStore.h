#pragma once
// A preference store that lives only in memory: for tests, and as the fallback
// when no preference file can be created. It is also the read side of the
// SQLite store, which mirrors its file in one of these.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>

#include "platform/store/PreferenceStore.h"

namespace engine {

class MemoryPreferenceStore final : public PreferenceStore {
  public:
    using Value = std::variant<int, std::string>;
    using Entries = std::map<std::string, Value, std::less<>>;

    MemoryPreferenceStore() = default;
    explicit MemoryPreferenceStore(Entries entries) : m_entries(std::move(entries)) {}

    std::optional<int> FindInt(std::string_view key) const override;
    std::optional<std::string> FindString(std::string_view key) const override;
    bool HasKey(std::string_view key) const override;
    void SetInt(std::string_view key, int value) override;
    void SetString(std::string_view key, std::string_view value) override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;

    // Succeeds (counting the call) unless SetFlushFails(true) is in force, in
    // which case it logs and returns false, as a real store does on a full disk.
    // Inside a batch it waits for the batch's end, as every store does.
    bool Flush() override;

    // For tests of callers: makes every Flush fail until switched back.
    void SetFlushFails(bool fails) { m_flushFails = fails; }
    // How many Flush calls succeeded.
    int GetFlushCount() const { return m_flushCount; }

    const Entries& GetEntries() const { return m_entries; }

  protected:
    std::function<void()> RollbackPoint() override;

  private:
    Entries m_entries;
    bool m_flushFails = false;
    int m_flushCount = 0;
};

}  // namespace engine
