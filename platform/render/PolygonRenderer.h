#pragma once
// A filled polygon: the face of a solid of any outline (a wedge, say), in
// one flat colour, or the colour of the middle of a named sprite. Points are
// local to the object's transform, in order around the outline (either
// winding); a simple polygon of three or more points, convex or not.
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/WorldRenderer.h"

namespace engine {

class PolygonRenderer final : public WorldRenderer {
    KV_COMPONENT(PolygonRenderer)

  public:
    std::vector<Vec2> points;
    Color color = Color::White();
    int sortingOrder = 0;
    std::string sprite;  // empty: flat colour

    template <typename V>
    void Reflect(V& v) {
        v("points", points);
        v("color", color);
        v("sortingOrder", sortingOrder);
        v("sprite", sprite);
    }

    int DrawOrder() const override { return sortingOrder; }
    void Draw(const WorldDrawContext& context) const override;
};

}  // namespace engine
