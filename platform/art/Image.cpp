/*
 * Stores, composites and repairs RGBA pixels in one contiguous byte buffer. At, Set and BlendOver
 * check coordinates, while Row and BlendOverPixel work on raw bytes and leave the bounds to their
 * callers. Both drawing methods end in BlendOverPixel, so the blending arithmetic lives in one
 * place; DrawImageOver clips once up front instead of testing each pixel.
 */
#include "platform/art/Image.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

namespace engine {

Image::Image(int width, int height, Rgba8 fill) {
    // The check comes before the casts, since a negative side would turn into a huge size_t. The
    // size is then multiplied as size_t, so a large picture does not overflow int.
    if (width < 0 || height < 0) {
        throw std::invalid_argument(fmt::format("image size {}x{} is negative", width, height));
    }
    m_width = width;
    m_height = height;
    m_bytes.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    Fill(fill);
}

Rgba8 Image::At(int x, int y) const {
    if (!Contains(x, y)) {
        throw std::out_of_range(
            fmt::format("pixel ({}, {}) is outside the {}x{} image", x, y, m_width, m_height));
    }
    const uint8_t* p = Row(y) + static_cast<size_t>(x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

void Image::Set(int x, int y, Rgba8 value) {
    if (!Contains(x, y)) {
        throw std::out_of_range(
            fmt::format("pixel ({}, {}) is outside the {}x{} image", x, y, m_width, m_height));
    }
    uint8_t* p = Row(y) + static_cast<size_t>(x) * 4;
    p[0] = value.r;
    p[1] = value.g;
    p[2] = value.b;
    p[3] = value.a;
}

void Image::Fill(Rgba8 value) {
    for (size_t i = 0; i < m_bytes.size(); i += 4) {
        m_bytes[i] = value.r;
        m_bytes[i + 1] = value.g;
        m_bytes[i + 2] = value.b;
        m_bytes[i + 3] = value.a;
    }
}

void Image::BlendOverPixel(uint8_t* pixel, const Color& color, float coverage) {
    const float sa = std::clamp(color.a * coverage, 0.0f, 1.0f);
    // Leaving here for zero alpha also keeps oa above zero for the division below.
    if (sa <= 0.0f) return;
    if (sa >= 1.0f || pixel[3] == 0) {
        // Nothing of the old colour shows through.
        const Rgba8 c = Color{color.r, color.g, color.b, sa}.ToBytes();
        pixel[0] = c.r;
        pixel[1] = c.g;
        pixel[2] = c.b;
        pixel[3] = c.a;
        return;
    }
    const float da = pixel[3] / 255.0f;
    const float keep = da * (1.0f - sa);  // share of the old colour that shows through
    const float oa = sa + keep;
    // Each colour is weighted by the share it contributes, then divided by the new alpha because
    // the stored colour is straight. White at alpha 0.5 over opaque black gives sa 0.5, keep 0.5
    // and oa 1, so v is 0.5 and the byte is 128; adding 0.5 rounds to nearest.
    const auto channel = [&](float src, uint8_t dst) {
        const float v = (src * sa + (dst / 255.0f) * keep) / oa;
        return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
    };
    pixel[0] = channel(color.r, pixel[0]);
    pixel[1] = channel(color.g, pixel[1]);
    pixel[2] = channel(color.b, pixel[2]);
    pixel[3] = static_cast<uint8_t>(std::min(oa, 1.0f) * 255.0f + 0.5f);
}

void Image::BlendOver(int x, int y, const Color& color, float coverage) {
    if (!Contains(x, y)) return;
    BlendOverPixel(Row(y) + static_cast<size_t>(x) * 4, color, coverage);
}

void Image::DrawImageOver(const Image& source, int x, int y) {
    // The target range is clipped to this image and the source start is shifted to match. Drawing
    // a source 10 wide at x = -3 covers target columns 0 to 6 and reads from source column 3. A
    // source wholly outside leaves an empty range and draws nothing.
    const int x0 = std::max(0, x);
    const int y0 = std::max(0, y);
    const int x1 = std::min(m_width, x + source.m_width);
    const int y1 = std::min(m_height, y + source.m_height);
    for (int ty = y0; ty < y1; ++ty) {
        const uint8_t* src = source.Row(ty - y) + static_cast<size_t>(x0 - x) * 4;
        uint8_t* dst = Row(ty) + static_cast<size_t>(x0) * 4;
        for (int tx = x0; tx < x1; ++tx, src += 4, dst += 4) {
            if (src[3] == 0) continue;
            BlendOverPixel(dst, Color::FromBytes({src[0], src[1], src[2], src[3]}), 1.0f);
        }
    }
}

bool Image::IsFullyTransparent() const {
    for (size_t i = 3; i < m_bytes.size(); i += 4) {
        if (m_bytes[i] != 0) return false;
    }
    return true;
}

void Image::BleedColourIntoTransparent() {
    if (IsEmpty()) return;
    // Read from a copy so that a bled pixel never feeds its neighbours.
    const std::vector<uint8_t> source = m_bytes;
    const auto at = [&](int x, int y) {
        return source.data() + (static_cast<size_t>(y) * Stride() + static_cast<size_t>(x) * 4);
    };
    // near[y][x]: some pixel in row y within one column of x is visible. Most
    // transparent pixels are far from any edge and are rejected with it.
    const size_t w = static_cast<size_t>(m_width);
    std::vector<uint8_t> near(w * static_cast<size_t>(m_height), 0);
    for (int y = 0; y < m_height; ++y) {
        uint8_t* flags = near.data() + static_cast<size_t>(y) * w;
        for (int x = 0; x < m_width; ++x) {
            if (at(x, y)[3] == 0) continue;
            flags[x] = 1;
            if (x > 0) flags[x - 1] = 1;
            if (x + 1 < m_width) flags[x + 1] = 1;
        }
    }
    // The flags already spread one column sideways, so asking for rows y - 1, y and y + 1 covers
    // the whole 3x3 neighbourhood. Only y is range-checked; x must be a valid column.
    const auto isNear = [&](int x, int y) {
        return y >= 0 && y < m_height &&
               near[static_cast<size_t>(y) * w + static_cast<size_t>(x)] != 0;
    };
    for (int y = 0; y < m_height; ++y) {
        for (int x = 0; x < m_width; ++x) {
            if (at(x, y)[3] != 0) continue;
            // A pixel that passes has at least one visible neighbour, so weight cannot be zero in
            // the division below.
            if (!isNear(x, y - 1) && !isNear(x, y) && !isNear(x, y + 1)) continue;
            unsigned sum[3] = {0, 0, 0};
            unsigned weight = 0;
            for (int ny = std::max(0, y - 1); ny <= std::min(m_height - 1, y + 1); ++ny) {
                for (int nx = std::max(0, x - 1); nx <= std::min(m_width - 1, x + 1); ++nx) {
                    const uint8_t* n = at(nx, ny);
                    if (n[3] == 0) continue;
                    sum[0] += n[0] * unsigned{n[3]};
                    sum[1] += n[1] * unsigned{n[3]};
                    sum[2] += n[2] * unsigned{n[3]};
                    weight += n[3];
                }
            }
            uint8_t* p = Row(y) + static_cast<size_t>(x) * 4;
            // Adding half the weight rounds to nearest. Neighbours with red 200 at alpha 255 and
            // red 100 at alpha 85 give sum 59500 and weight 340, so red becomes 175. p[3] is left
            // alone.
            for (int c = 0; c < 3; ++c) p[c] = static_cast<uint8_t>((sum[c] + weight / 2) / weight);
        }
    }
}

}  // namespace engine
