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

struct PngFile {
    FILE* file = nullptr;
    bool failed = false;
    int writeErrno = 0;
};

// The encoder hands its output over as one block: it goes to the file as it
// is, instead of into a second buffer first.
void WriteToFile(void* context, void* data, int size) {
    auto* out = static_cast<PngFile*>(context);
    if (out->failed || size <= 0) return;
    if (std::fwrite(data, 1, static_cast<size_t>(size), out->file) != static_cast<size_t>(size)) {
        out->failed = true;
        out->writeErrno = errno;
    }
}

// Writes `height` rows of `width` RGBA pixels, `stride` bytes apart, as a
// PNG file at `path`.
bool WriteRows(const std::string& path, int width, int height, const uint8_t* rows, int stride,
               std::string& error) {
    // Write beside the target and rename, so a failed write never leaves a
    // truncated picture under the asked-for name.
    const std::string temporary = path + ".part";
    PngFile out;
    out.file = std::fopen(temporary.c_str(), "wb");
    if (!out.file) {
        error =
            fmt::format("screenshot {}: cannot create the file: {}", path, std::strerror(errno));
        return false;
    }
    const bool encoded = stbi_write_png_to_func(&WriteToFile, &out, width, height, 4, rows, stride);
    const bool closed = std::fclose(out.file) == 0;
    if (!encoded) {
        error = fmt::format("screenshot {}: the PNG could not be encoded", path);
        std::remove(temporary.c_str());
        return false;
    }
    if (out.failed || !closed) {
        error = fmt::format("screenshot {}: writing failed: {}", path,
                            std::strerror(out.failed ? out.writeErrno : errno));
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

}  // namespace

bool Screenshot::WritePng(const std::string& path, int width, int height,
                          std::span<const uint8_t> rgba, std::string& error) {
    if (width <= 0 || height <= 0 ||
        rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
        error = fmt::format("screenshot {}: {} bytes do not make a {}x{} RGBA picture", path,
                            rgba.size(), width, height);
        return false;
    }
    return WriteRows(path, width, height, rgba.data(), width * 4, error);
}

bool Screenshot::Capture(RenderDevice& device, RectI area, const std::string& path,
                         std::string& error) {
    const int tw = device.targetWidth(), th = device.targetHeight();
    const int x0 = std::clamp(area.x, 0, tw), y0 = std::clamp(area.y, 0, th);
    const int x1 = std::clamp(area.x + area.w, x0, tw), y1 = std::clamp(area.y + area.h, y0, th);
    const int w = x1 - x0, h = y1 - y0;
    if (w <= 0 || h <= 0) {
        error = fmt::format("screenshot {}: the area {},{} {}x{} lies outside the {}x{} frame",
                            path, area.x, area.y, area.w, area.h, tw, th);
        return false;
    }
    // The area is encoded where it lies in the frame's rows: a copy of it
    // would be one more picture in memory at the moment the encoder needs
    // its own.
    bool read = false;
    const bool written = device.VisitOpaquePixels([&](const uint8_t* rgba, size_t stride) {
        read = true;
        const uint8_t* first =
            rgba + static_cast<size_t>(y0) * stride + static_cast<size_t>(x0) * 4;
        return WriteRows(path, w, h, first, static_cast<int>(stride), error);
    });
    if (!read) error = fmt::format("screenshot {}: the frame's pixels could not be read", path);
    return written;
}

}  // namespace engine
