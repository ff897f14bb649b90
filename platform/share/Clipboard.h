#pragma once
// The desktop's clipboard, as far as the game writes to it.
#include <string>

namespace engine {

class Clipboard {
  public:
    virtual ~Clipboard() = default;
    // False when the text could not be put there.
    virtual bool SetText(const std::string& text) = 0;
};

}  // namespace engine
