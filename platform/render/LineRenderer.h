#pragma once
// A line through a list of points, drawn as one strip whose width and colour
// run from the start values at the first point to the end values at the
// last, by length along the line. Points are world positions, or positions
// local to the object's transform when useWorldSpace is off. A sprite, when
// named, is stretched along the line; without one the line is flat colour.
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/WorldRenderer.h"

namespace engine {

class LineRenderer final : public WorldRenderer {
    KV_COMPONENT(LineRenderer)

  public:
    std::vector<Vec3> positions;
    float startWidth = 0.1f;  // world units
    float endWidth = 0.1f;
    Color startColor = Color::White();
    Color endColor = Color::White();
    bool useWorldSpace = true;
    int sortingOrder = 0;
    std::string sprite;  // empty: flat colour

    template <typename V>
    void Reflect(V& v) {
        v("positions", positions);
        v("startWidth", startWidth);
        v("endWidth", endWidth);
        v("startColor", startColor);
        v("endColor", endColor);
        v("useWorldSpace", useWorldSpace);
        v("sortingOrder", sortingOrder);
        v("sprite", sprite);
    }

    int positionCount() const { return static_cast<int>(positions.size()); }
    // Grows with points at the origin, or drops points from the end.
    void SetPositionCount(int count);
    // Ignores an index outside [0, positionCount()).
    void SetPosition(int index, Vec3 position);
    // The point at that index, or the origin for an index outside the list.
    Vec3 GetPosition(int index) const;
    void SetWidth(float width) { startWidth = endWidth = width; }
    void SetColor(Color color) { startColor = endColor = color; }

    int DrawOrder() const override { return sortingOrder; }
    void Draw(const WorldDrawContext& context) const override;
};

}  // namespace engine
