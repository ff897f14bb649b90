#pragma once
// Triangles being gathered for one DrawGeometry call, with the two shapes
// world renderers are made of: quads and strips of varying width (lines,
// trails). Everything is in target pixels.
#include <span>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/RenderDevice.h"

namespace engine {

// One point of a strip: its centre, its full width and its colour.
struct StripPoint {
    Vec2 position;
    float width = 1;
    Color color;
};

class GeometryBuffer {
  public:
    // Corners in order around the quad; uv of the first and the third corner
    // (the other two are derived: corner 1 gets (uvMax.x, uvMin.y)).
    void AddQuad(const Vec2 (&corners)[4], Vec2 uvMin, Vec2 uvMax, Color color);

    // A strip through the points, each as wide as it says, with mitred joins
    // (the mitre is limited at sharp turns, where the join narrows rather
    // than spiking out). Texture u runs along the strip from uvMin.x to
    // uvMax.x, v across it. Consecutive points closer than a hundredth of a
    // pixel count as one; fewer than two distinct points add nothing.
    void AddStrip(std::span<const StripPoint> points, Vec2 uvMin = {0, 0}, Vec2 uvMax = {1, 1});

    // The inside of a simple polygon (three or more corners in order, either
    // winding, convex or not), cut into triangles by ear clipping, every
    // corner at `uv`. A polygon that crosses itself is filled as far as the
    // clipping gets and the rest left out.
    void AddPolygon(std::span<const Vec2> outline, Vec2 uv, Color color);

    void Draw(RenderDevice& device, TextureId texture) const;
    void Clear();
    bool empty() const { return m_indices.empty(); }
    const std::vector<RenderVertex>& vertices() const { return m_vertices; }
    const std::vector<int>& indices() const { return m_indices; }

  private:
    std::vector<RenderVertex> m_vertices;
    std::vector<int> m_indices;
    std::vector<StripPoint> m_scratch;
};

}  // namespace engine
