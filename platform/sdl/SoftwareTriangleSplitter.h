#pragma once
// SDL's software rasterizer (SDL 2.26) works a textured triangle's texel
// coordinates out in 32-bit ints: a corner's texel coordinate times the
// triangle's doubled area in its fixed point (one sub-pixel bit per axis,
// so eight times the area in pixels). A large rotated picture overflows
// that: the results screen's rays at 1080 x 1920 (a 1150-pixel quad) came
// out as a flat brown wedge, and an overflowed coordinate can read memory
// outside the texture. Splitting such a triangle at the middle of its
// longest side keeps the picture (a triangle maps the texture affinely, so
// its halves map it exactly as the whole did) and the arithmetic in range.
#include <span>
#include <vector>

#include "platform/render/RenderDevice.h"

namespace engine {

class SoftwareTriangleSplitter {
  public:
    // The largest value of corner coordinate x eight times the area the
    // rasterizer may form; a margin of two under INT_MAX for its rounding.
    static constexpr double kLimit = 1073741824.0;  // 2^30

    // Whether the triangle, on a texture of that size (0 x 0 for none),
    // stays within what the rasterizer's arithmetic holds.
    static bool Fits(const RenderVertex& a, const RenderVertex& b, const RenderVertex& c,
                     int textureWidth, int textureHeight);

    // Splits every triangle that does not fit until all do. Returns false
    // when every triangle already fitted (nothing was written); otherwise
    // vertices() and indices() hold the whole geometry to draw in its place,
    // in the same order. The buffers are kept, so a steady frame allocates
    // nothing once they have grown.
    bool Split(std::span<const RenderVertex> vertices, std::span<const int> indices,
               int textureWidth, int textureHeight);
    std::span<const RenderVertex> vertices() const { return m_vertices; }
    std::span<const int> indices() const { return m_indices; }

  private:
    void Add(const RenderVertex& a, const RenderVertex& b, const RenderVertex& c, int textureWidth,
             int textureHeight, int depth);

    std::vector<RenderVertex> m_vertices;
    std::vector<int> m_indices;
};

}  // namespace engine
