#pragma once
// PNG screenshots of what a render device shows.
#include <cstdint>
#include <span>
#include <string>

#include "platform/render/RenderDevice.h"

namespace engine {

class Screenshot {
  public:
    // Writes RGBA8 rows (top to bottom) as a PNG file. Returns false with a
    // message naming the path when the pixels do not match the size or the
    // file cannot be written; never throws.
    static bool WritePng(const std::string& path, int width, int height,
                         std::span<const uint8_t> rgba, std::string& error);

    // Reads the device's current frame (before it is presented) and writes
    // the part inside `area` (clamped to the target) as a PNG.
    static bool Capture(RenderDevice& device, RectI area, const std::string& path,
                        std::string& error);
};

}  // namespace engine
