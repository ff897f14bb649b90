/*
 * Supplies the default way to lend out a frame's pixels, through a temporary copy.
 */
#include "platform/render/RenderDevice.h"

namespace engine {

bool RenderDevice::VisitOpaquePixels(const PixelVisitor& visit) {
    std::vector<uint8_t> rgba;
    const size_t expected =
        static_cast<size_t>(targetWidth()) * static_cast<size_t>(targetHeight()) * 4;
    if (!ReadPixels(rgba) || rgba.size() != expected || expected == 0) return false;
    for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
    // The copy dies on return, so the visitor must not keep the pointer.
    return visit(rgba.data(), static_cast<size_t>(targetWidth()) * 4);
}

}  // namespace engine
