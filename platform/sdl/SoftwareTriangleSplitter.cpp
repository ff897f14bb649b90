#include "platform/sdl/SoftwareTriangleSplitter.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Colours are interpolated with the same weights, so 255 stands for a
// triangle without a texture (or with small texel coordinates).
constexpr double kColourRange = 255;

// Each level halves the area: a full-screen picture needs three or four.
// The cap keeps a triangle far outside the screen from turning into
// millions; what it leaves over the limit is drawn as it came.
constexpr int kMaxDepth = 12;

double TexelReach(const RenderVertex& v, int w, int h) {
    return std::max(std::fabs(static_cast<double>(v.uv.x) * w),
                    std::fabs(static_cast<double>(v.uv.y) * h));
}

RenderVertex Middle(const RenderVertex& a, const RenderVertex& b) {
    return {{(a.position.x + b.position.x) * 0.5f, (a.position.y + b.position.y) * 0.5f},
            {(a.color.r + b.color.r) * 0.5f, (a.color.g + b.color.g) * 0.5f,
             (a.color.b + b.color.b) * 0.5f, (a.color.a + b.color.a) * 0.5f},
            {(a.uv.x + b.uv.x) * 0.5f, (a.uv.y + b.uv.y) * 0.5f}};
}

float LengthSquared(const RenderVertex& a, const RenderVertex& b) {
    const float dx = a.position.x - b.position.x, dy = a.position.y - b.position.y;
    return dx * dx + dy * dy;
}

}  // namespace

bool SoftwareTriangleSplitter::Fits(const RenderVertex& a, const RenderVertex& b,
                                    const RenderVertex& c, int textureWidth, int textureHeight) {
    const double doubledArea = std::fabs(
        (static_cast<double>(b.position.x) - a.position.x) * (c.position.y - a.position.y) -
        (static_cast<double>(b.position.y) - a.position.y) * (c.position.x - a.position.x));
    const double reach = std::max({kColourRange, TexelReach(a, textureWidth, textureHeight),
                                   TexelReach(b, textureWidth, textureHeight),
                                   TexelReach(c, textureWidth, textureHeight)});
    // One sub-pixel bit on each axis makes the rasterizer's doubled area
    // four times ours.
    return doubledArea * 4 * reach < kLimit;
}

bool SoftwareTriangleSplitter::Split(std::span<const RenderVertex> vertices,
                                     std::span<const int> indices, int textureWidth,
                                     int textureHeight) {
    const size_t triangles = indices.size() / 3;
    const auto corner = [&](size_t t, int k) -> const RenderVertex* {
        const int i = indices[t * 3 + static_cast<size_t>(k)];
        if (i < 0 || static_cast<size_t>(i) >= vertices.size()) return nullptr;
        return &vertices[static_cast<size_t>(i)];
    };
    size_t first = triangles;
    for (size_t t = 0; t < triangles && first == triangles; ++t) {
        const RenderVertex *a = corner(t, 0), *b = corner(t, 1), *c = corner(t, 2);
        // A bad index is left for SDL to refuse as it always did.
        if (a && b && c && !Fits(*a, *b, *c, textureWidth, textureHeight)) first = t;
    }
    if (first == triangles) return false;

    m_vertices.clear();
    m_indices.clear();
    for (size_t t = 0; t < triangles; ++t) {
        const RenderVertex *a = corner(t, 0), *b = corner(t, 1), *c = corner(t, 2);
        if (!a || !b || !c) continue;
        Add(*a, *b, *c, textureWidth, textureHeight, 0);
    }
    return true;
}

void SoftwareTriangleSplitter::Add(const RenderVertex& a, const RenderVertex& b,
                                   const RenderVertex& c, int textureWidth, int textureHeight,
                                   int depth) {
    const bool finite = std::isfinite(a.position.x + a.position.y + b.position.x + b.position.y +
                                      c.position.x + c.position.y);
    if (!finite || depth >= kMaxDepth || Fits(a, b, c, textureWidth, textureHeight)) {
        const int base = static_cast<int>(m_vertices.size());
        m_vertices.push_back(a);
        m_vertices.push_back(b);
        m_vertices.push_back(c);
        m_indices.insert(m_indices.end(), {base, base + 1, base + 2});
        return;
    }
    // Halve the longest side: the halves stay as well shaped as the whole.
    const float ab = LengthSquared(a, b), bc = LengthSquared(b, c), ca = LengthSquared(c, a);
    if (ab >= bc && ab >= ca) {
        const RenderVertex m = Middle(a, b);
        Add(a, m, c, textureWidth, textureHeight, depth + 1);
        Add(m, b, c, textureWidth, textureHeight, depth + 1);
    } else if (bc >= ca) {
        const RenderVertex m = Middle(b, c);
        Add(a, b, m, textureWidth, textureHeight, depth + 1);
        Add(a, m, c, textureWidth, textureHeight, depth + 1);
    } else {
        const RenderVertex m = Middle(c, a);
        Add(a, b, m, textureWidth, textureHeight, depth + 1);
        Add(m, b, c, textureWidth, textureHeight, depth + 1);
    }
}

}  // namespace engine
