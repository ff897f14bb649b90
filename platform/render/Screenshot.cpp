#include "platform/render/Screenshot.h"

#include <fmt/format.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO  // the file is opened here, so its errors can be reported
#include <stb_image_write.h>

namespace engine {

namespace {

void AppendToVector(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    const auto* bytes = static_cast<const uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

}  // namespace

bool Screenshot::WritePng(const std::string& path, int width, int height,
                          std::span<const uint8_t> rgba, std::string& error) {
    if (width <= 0 || height <= 0 ||
        rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
        error = fmt::format("screenshot {}: {} bytes do not make a {}x{} RGBA picture", path,
                            rgba.size(), width, height);
        return false;
    }
    std::vector<uint8_t> png;
    if (!stbi_write_png_to_func(&AppendToVector, &png, width, height, 4, rgba.data(), width * 4) ||
        png.empty()) {
        error = fmt::format("screenshot {}: the PNG could not be encoded", path);
        return false;
    }
    // Write beside the target and rename, so a failed write never leaves a
    // truncated picture under the asked-for name.
    const std::string temporary = path + ".part";
    FILE* file = std::fopen(temporary.c_str(), "wb");
    if (!file) {
        error =
            fmt::format("screenshot {}: cannot create the file: {}", path, std::strerror(errno));
        return false;
    }
    const bool written = std::fwrite(png.data(), 1, png.size(), file) == png.size();
    const int writeErrno = errno;
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed) {
        error = fmt::format("screenshot {}: writing failed: {}", path,
                            std::strerror(written ? errno : writeErrno));
        std::remove(temporary.c_str());
        return false;
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        error =
            fmt::format("screenshot {}: cannot replace the file: {}", path, std::strerror(errno));
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

bool Screenshot::Capture(RenderDevice& device, RectI area, const std::string& path,
                         std::string& error) {
    const int tw = device.targetWidth(), th = device.targetHeight();
    std::vector<uint8_t> pixels;
    if (!device.ReadPixels(pixels) ||
        pixels.size() != static_cast<size_t>(tw) * static_cast<size_t>(th) * 4) {
        error = fmt::format("screenshot {}: the frame's pixels could not be read", path);
        return false;
    }
    const int x0 = std::clamp(area.x, 0, tw), y0 = std::clamp(area.y, 0, th);
    const int x1 = std::clamp(area.x + area.w, x0, tw), y1 = std::clamp(area.y + area.h, y0, th);
    const int w = x1 - x0, h = y1 - y0;
    std::vector<uint8_t> cropped(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    for (int y = 0; y < h; ++y) {
        const uint8_t* src =
            pixels.data() +
            (static_cast<size_t>(y0 + y) * static_cast<size_t>(tw) + static_cast<size_t>(x0)) * 4;
        std::copy_n(src, static_cast<size_t>(w) * 4,
                    cropped.data() + static_cast<size_t>(y) * static_cast<size_t>(w) * 4);
    }
    // What a window shows is opaque, whatever alpha the back buffer keeps.
    for (size_t i = 3; i < cropped.size(); i += 4) cropped[i] = 255;
    return WritePng(path, w, h, cropped, error);
}

}  // namespace engine
