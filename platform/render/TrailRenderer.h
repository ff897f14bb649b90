#pragma once
// A trail behind a moving object. While emitting, the object's world
// position is recorded in LateUpdate (after the frame's movement) whenever
// it has moved at least minVertexDistance from the last recorded point; a
// disabled trail records nothing and is not drawn. Each point lives `time`
// seconds of scaled time and on its way goes from the start width and colour
// to the end ones (by default to zero width and zero alpha: it fades out).
// The newest end of the trail follows the object exactly.
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/WorldRenderer.h"

namespace engine {

class TrailRenderer final : public WorldRenderer {
    KV_COMPONENT(TrailRenderer)

  public:
    float time = 1;           // seconds a point lives
    float startWidth = 0.2f;  // world units, at the object
    float endWidth = 0;       // at a point about to vanish
    Color startColor = Color::White();
    Color endColor = Color::White().WithAlpha(0);
    float minVertexDistance = 0.05f;
    bool emitting = true;
    int sortingOrder = 0;
    std::string sprite;  // empty: flat colour

    template <typename V>
    void Reflect(V& v) {
        v("time", time);
        v("startWidth", startWidth);
        v("endWidth", endWidth);
        v("startColor", startColor);
        v("endColor", endColor);
        v("minVertexDistance", minVertexDistance);
        v("emitting", emitting);
        v("sortingOrder", sortingOrder);
        v("sprite", sprite);
    }

    // Forgets every recorded point (a pooled object reused somewhere else).
    void Clear() { m_points.clear(); }
    // Recorded points still alive.
    int positionCount() const { return static_cast<int>(m_points.size()); }
    Vec3 GetPosition(int index) const;

    void OnEnable() override;
    void LateUpdate() override;

    int DrawOrder() const override { return sortingOrder; }
    void Draw(const WorldDrawContext& context) const override;

  private:
    struct Point {
        Vec2 position;
        double birth = 0;  // scaled time
    };
    void DropExpired(double now);

    std::vector<Point> m_points;  // oldest first
};

}  // namespace engine
