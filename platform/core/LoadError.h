#pragma once
// The one way everything that reads a file reports what was wrong with it:
// a LoadError names the file, where in it (the path of the value, or the
// object), and what is wrong. A loader returns a LoadResult<T>: the value,
// or every error it found, never both and never an exception.
//
//     LoadResult<GameSettings> settings = GameSettings::Load(resources);
//     if (!settings)
//         for (const LoadError& e : settings.errors()) Log::Error("{}", e);
#include <fmt/format.h>

#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace engine {

struct LoadError {
    std::string file;     // as the player would name it: "Levels/Level_7.json"
    std::string field;    // "/root/children/2/speed", "\"Pouch\"", or empty
    std::string message;  // "expected a number"

    // "file: field: message", the field left out when there is none.
    std::string ToString() const {
        return field.empty() ? fmt::format("{}: {}", file, message)
                             : fmt::format("{}: {}: {}", file, field, message);
    }
};

using LoadErrors = std::vector<LoadError>;

inline std::ostream& operator<<(std::ostream& out, const LoadError& e) {
    return out << e.ToString();
}

template <typename T>
class LoadResult {
  public:
    LoadResult(T value) : m_value(std::move(value)) {}
    LoadResult(LoadErrors errors) : m_errors(std::move(errors)) {
        if (m_errors.empty()) m_errors.push_back({"", "", "failed without a reason"});
    }

    bool ok() const { return m_value.has_value(); }
    explicit operator bool() const { return ok(); }
    T& value() & { return *m_value; }
    const T& value() const& { return *m_value; }
    T&& value() && { return std::move(*m_value); }
    T& operator*() & { return *m_value; }
    const T& operator*() const& { return *m_value; }
    T* operator->() { return &*m_value; }
    const T* operator->() const { return &*m_value; }

    // Empty when ok().
    const LoadErrors& errors() const { return m_errors; }

  private:
    std::optional<T> m_value;
    LoadErrors m_errors;
};

}  // namespace engine

template <>
struct fmt::formatter<engine::LoadError> : fmt::formatter<std::string> {
    template <typename Context>
    auto format(const engine::LoadError& e, Context& context) const {
        return fmt::formatter<std::string>::format(e.ToString(), context);
    }
};
