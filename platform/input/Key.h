#pragma once
// The keys the game listens to, whatever sends them: a keyboard through the
// window, a controller mapped onto them, or a script. Back is a phone's back
// button as well as Escape.
#include <optional>
#include <string_view>

namespace engine {

enum class Key { Back, Enter, Tab, Up, Down, Left, Right, Space, P };

inline constexpr Key kAllKeys[] = {Key::Back, Key::Enter, Key::Tab,   Key::Up, Key::Down,
                                   Key::Left, Key::Right, Key::Space, Key::P};

// "back", "enter", "tab", "up", "down", "left", "right", "space", "p".
std::string_view KeyName(Key key);
// A key by its name, case-insensitive; "escape" and "esc" are Back, "return"
// is Enter. Nothing for any other name.
std::optional<Key> KeyFromName(std::string_view name);

}  // namespace engine
