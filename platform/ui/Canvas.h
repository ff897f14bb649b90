#pragma once
// The root of a UI tree. Its rectangle is the whole game viewport measured in
// canvas units: the reference resolution (1080 x 1920, portrait) scaled
// uniformly to the viewport, grown along one axis when the viewport's aspect
// differs. Canvas space has its origin at the bottom-left corner, y up.
//
// Draw order: canvases by sortingOrder (ties: hierarchy order), and inside a
// canvas by hierarchy order, later siblings on top. A Canvas below another
// Canvas is an ordinary element of the outer tree.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace engine {

class Camera;
class ObjectWorld;

class Canvas final : public Component {
    KV_COMPONENT(Canvas)

  public:
    // Both change the whole UI, so their setters count as a change of the
    // world's structure (see ObjectWorld::structureVersion).
    int sortingOrder() const { return m_sortingOrder; }
    Vec2 referenceResolution() const { return m_referenceResolution; }
    void SetSortingOrder(int order);
    void SetReferenceResolution(Vec2 resolution);

    // The canvas's size in canvas units, for the engine's screen (the
    // reference resolution itself on a template).
    Vec2 size() const;
    // Screen pixels per canvas unit.
    float scaleFactor() const;
    // Screen pixels (the game viewport: origin top-left, y down) to canvas
    // units and back.
    Vec2 ScreenToCanvas(Vec2 screen) const;
    Vec2 CanvasToScreen(Vec2 canvas) const;
    // Through the camera's view of the world, at z = 0.
    Vec2 WorldToCanvas(const Camera& camera, Vec3 world) const;
    Vec3 CanvasToWorld(const Camera& camera, Vec2 canvas) const;

    // True when no ancestor has a Canvas.
    bool isRootCanvas() const;
    // The outermost Canvas at or above the object (nullptr outside any canvas).
    static Canvas* RootCanvasOf(const GameObject& object);
    // The root canvases that draw and take input: active in the hierarchy and
    // enabled, in drawing order (lowest sortingOrder first).
    static void CollectRootCanvases(const ObjectWorld& engine, std::vector<Canvas*>& out);

    static float ScaleFor(Vec2 reference, float screenWidth, float screenHeight);

    // The set of root canvases changes: the UI is laid out again.
    void OnEnable() override;
    void OnDisable() override;

    template <typename V>
    void Reflect(V& v) {
        v("sortingOrder", m_sortingOrder);
        v("referenceResolution", m_referenceResolution);
    }

  private:
    void NoteChange();

    int m_sortingOrder = 0;
    Vec2 m_referenceResolution{1080, 1920};
};

}  // namespace engine
