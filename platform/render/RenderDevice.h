#pragma once
// The drawing interface world and UI rendering share. Backends: the SDL2
// renderer (a window, or SDL's software renderer on a surface for headless
// screenshots). Coordinates are pixels of the render target, origin top-left,
// y down. Game code never sees this; renderers and UI components do.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "platform/core/Math.h"

namespace engine {

using TextureId = uint32_t;  // 0 is "no texture" (flat colour)

struct RenderVertex {
    Vec2 position;  // pixels
    Color color;    // multiplies the texture; straight alpha
    Vec2 uv;        // 0..1 over the texture
};

struct RectI {
    int x = 0, y = 0, w = 0, h = 0;
};

class RenderDevice {
  public:
    virtual ~RenderDevice() = default;

    // Size of the whole render target in pixels (the window's drawable size
    // on HiDPI screens, not its size in screen points).
    virtual int targetWidth() const = 0;
    virtual int targetHeight() const = 0;

    // Straight-alpha RGBA8 pixels, rows top to bottom. Returns 0 on failure.
    virtual TextureId CreateTexture(int width, int height, std::span<const uint8_t> rgba) = 0;
    virtual void UpdateTexture(TextureId texture, std::span<const uint8_t> rgba) = 0;
    virtual void DestroyTexture(TextureId texture) = 0;

    virtual void BeginFrame(Color clear) = 0;
    // Triangles (three indices each) with alpha blending.
    virtual void DrawGeometry(TextureId texture, std::span<const RenderVertex> vertices,
                              std::span<const int> indices) = 0;
    virtual void FillRect(RectI rect, Color color) = 0;
    // Drawing outside the clip rectangle is discarded; nullptr clears it (a
    // rectangle of no area discards everything).
    virtual void SetClipRect(const RectI* rect) = 0;
    // The current frame's pixels as RGBA8 rows, top to bottom.
    virtual bool ReadPixels(std::vector<uint8_t>& rgba) = 0;
    // Lends the current frame's pixels, opaque (alpha 255, as a window shows
    // them), to `visit` as RGBA8 rows from the top, `stride` bytes apart, and
    // returns what it returns; false when they cannot be read. By default a
    // copy read with ReadPixels; a device drawing into memory lends its own
    // target, so a screenshot costs no second frame of memory (the target
    // still holds the frame afterwards, made opaque).
    using PixelVisitor = std::function<bool(const uint8_t* rgba, size_t stride)>;
    virtual bool VisitOpaquePixels(const PixelVisitor& visit);
    virtual void Present() = 0;
};

}  // namespace engine
