#pragma once
// An RGBA8 picture in memory: rows from the top, four bytes per pixel in the
// order R, G, B, A, with straight (not premultiplied) alpha. Straight alpha
// is what SDL's default blend mode expects, so a page of the atlas can be
// uploaded as it is.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/art/Color.h"

namespace engine {

class Image {
  public:
    Image() = default;
    // Every pixel starts as `fill` (transparent black by default). Throws
    // std::invalid_argument naming the size when a side is negative.
    Image(int width, int height, Rgba8 fill = {});

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    bool IsEmpty() const { return m_width == 0 || m_height == 0; }
    // Bytes per row.
    size_t Stride() const { return static_cast<size_t>(m_width) * 4; }
    const std::vector<uint8_t>& Bytes() const { return m_bytes; }
    uint8_t* Row(int y) { return m_bytes.data() + static_cast<size_t>(y) * Stride(); }
    const uint8_t* Row(int y) const { return m_bytes.data() + static_cast<size_t>(y) * Stride(); }

    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < m_width && y < m_height; }
    // Checked access: throws std::out_of_range naming the pixel and the size.
    Rgba8 At(int x, int y) const;
    void Set(int x, int y, Rgba8 value);
    void Fill(Rgba8 value);

    // Composites `color` (its alpha scaled by `coverage` in [0, 1]) over the
    // pixel with the "over" operator. Pixels outside the image are ignored,
    // which is the clipping drawing code wants.
    void BlendOver(int x, int y, const Color& color, float coverage = 1.0f);
    // Composites all of `source` over this image with its top-left corner at
    // (x, y); whatever falls outside is clipped.
    void DrawImageOver(const Image& source, int x, int y);

    // True when no pixel has any alpha at all (an empty image is transparent).
    bool IsFullyTransparent() const;

    // Gives every fully transparent pixel that touches a visible one the
    // alpha-weighted mean colour of its visible neighbours (alpha stays 0).
    // Bilinear sampling of straight alpha mixes in the colour of the invisible
    // pixels next to an edge; without this, white art would get a dark fringe.
    void BleedColourIntoTransparent();

    // The "over" operator on one stored pixel (straight alpha both sides).
    static void BlendOverPixel(uint8_t* pixel, const Color& color, float coverage);

  private:
    int m_width = 0;
    int m_height = 0;
    std::vector<uint8_t> m_bytes;
};

}  // namespace engine
