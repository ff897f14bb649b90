/*
 * Translates between keys and their lower-case names, with KeyFromName searching the names that
 * KeyName gives.
 */
#include "platform/input/Key.h"

#include <cctype>
#include <string>

namespace engine {

std::string_view KeyName(Key key) {
    switch (key) {
        case Key::Back:
            return "back";
        case Key::Enter:
            return "enter";
        case Key::Tab:
            return "tab";
        case Key::Up:
            return "up";
        case Key::Down:
            return "down";
        case Key::Left:
            return "left";
        case Key::Right:
            return "right";
        case Key::Space:
            return "space";
        case Key::P:
            return "p";
    }
    // Reached only by a value outside the enum.
    return "";
}

std::optional<Key> KeyFromName(std::string_view name) {
    std::string lower(name);
    // The cast to unsigned char matters, as tolower is undefined for negative values.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower == "escape" || lower == "esc") return Key::Back;
    if (lower == "return") return Key::Enter;
    // A new key must be in both kAllKeys and the switch above to be found.
    for (Key key : kAllKeys)
        if (KeyName(key) == lower) return key;
    return std::nullopt;
}

}  // namespace engine
