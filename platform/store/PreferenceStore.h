#pragma once
// Everything the game remembers between runs: a key-value store of ints and
// strings. Reads come from memory and never touch the disk, so the game may
// read a preference every frame.
#include <string>
#include <string_view>

namespace engine {

class PreferenceStore {
  public:
    virtual ~PreferenceStore() = default;

    // An int and a string are different kinds of value: reading a key that
    // holds the other kind (or no value) gives the default.
    virtual int GetInt(std::string_view key, int defaultValue = 0) const = 0;
    virtual std::string GetString(std::string_view key,
                                  std::string_view defaultValue = {}) const = 0;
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
    // its previous content.
    virtual bool Flush() = 0;
};

}  // namespace engine
