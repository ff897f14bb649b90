#pragma once
// The clipboard through SDL (the video subsystem must be up: the window
// driver starts it, offscreen too).
#include "platform/share/Clipboard.h"

namespace engine {

class SdlClipboard final : public Clipboard {
  public:
    bool SetText(const std::string& text) override;
};

}  // namespace engine
