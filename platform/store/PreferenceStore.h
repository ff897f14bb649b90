#pragma once
// Everything the game remembers between runs: a key-value store of ints and
// strings. Reads come from memory and never touch the disk, so the game may
// read a preference every frame.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class PreferenceStore {
  public:
    virtual ~PreferenceStore() = default;

    // The key's int. A text that is exactly a decimal int ("251", "-3") reads
    // as that number: a value saved as text by an older or foreign writer
    // still means what it says. None when the key is absent or holds a text
    // that is no int (say "Ada", "2.5" or "99999999999").
    virtual std::optional<int> FindInt(std::string_view key) const = 0;
    int GetInt(std::string_view key, int defaultValue = 0) const {
        return FindInt(key).value_or(defaultValue);
    }
    // The key's text; none when the key is absent or holds an int.
    virtual std::optional<std::string> FindString(std::string_view key) const = 0;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const {
        if (std::optional<std::string> text = FindString(key)) return std::move(*text);
        return std::string(defaultValue);
    }
    // True when the key holds a value of either kind.
    virtual bool HasKey(std::string_view key) const = 0;

    // A setter replaces any value of the key, of either kind. Changes are
    // visible to reads at once and become durable on Flush.
    virtual void SetInt(std::string_view key, int value) = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;
    virtual void DeleteKey(std::string_view key) = 0;
    virtual void DeleteAll() = 0;

    // Makes every change so far durable. Returns false (and logs why) when the
    // write failed; the values stay readable in memory and the file on disk keeps
    // its previous content. Inside a batch it writes nothing and returns true:
    // the batch's end writes the whole group and reports how that went.
    virtual bool Flush() = 0;

    // Runs `changes` (setters, deletions, flushes) as one group: they are
    // readable at once, and at the end of the outermost batch they are made
    // durable together in one write, so a kill or a power cut keeps all of them
    // or none. A batch inside a batch joins the outer one. Returns what that
    // final Flush returned (true for an inner batch); a failed write keeps the
    // whole group waiting for the next Flush, as Flush does. When `changes`
    // throws, every change it made is undone and the exception goes on.
    bool Batch(const std::function<void()>& changes);
    bool InBatch() const { return m_batchDepth > 0; }

    // `text` as an int when it is exactly a decimal number in int range:
    // an optional '-', digits and nothing else.
    static std::optional<int> ParseDecimalInt(std::string_view text);

  protected:
    // A function that puts every value, and everything waiting to be written,
    // back as it is now.
    virtual std::function<void()> RollbackPoint() = 0;

  private:
    int m_batchDepth = 0;
};

}  // namespace engine
