/*
 * Draws one frame in a fixed order: fit the viewport, clear the target, draw the world's renderers
 * sorted, then run the overlays. The renderers share m_geometry one after another, and the
 * pointers in m_renderers are gathered afresh by each Render(). The device is held by reference
 * and must outlive this object.
 */
#include "platform/render/SceneRenderer.h"

#include <algorithm>

#include "platform/core/ObjectWorld.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/GameViewport.h"
#include "platform/render/WorldRenderer.h"

namespace engine {

SceneRenderer::SceneRenderer(RenderDevice& device) : m_device(device), m_noSprites(device) {}

int SceneRenderer::AddOverlay(Overlay overlay) {
    const int id = m_nextOverlayId++;
    m_overlays.push_back({id, std::move(overlay)});
    return id;
}

void SceneRenderer::RemoveOverlay(int id) {
    std::erase_if(m_overlays, [id](const OverlayEntry& e) { return e.id == id; });
}

void SceneRenderer::Render(ObjectWorld& engine) {
    m_viewport = GameViewport::Fit(m_device.targetWidth(), m_device.targetHeight());
    // Set before anything draws, so that Camera's pixel conversions match this frame's viewport.
    engine.SetScreenSize(m_viewport.w, m_viewport.h);
    // Lifted so that the clear can reach the bars as well.
    m_device.SetClipRect(nullptr);
    m_device.BeginFrame(Color::Black());
    m_device.SetClipRect(&m_viewport);

    m_renderers.clear();
    m_lastRendererCount = 0;
    if (Camera* camera = Camera::Main(engine)) {
        m_device.FillRect(m_viewport, camera->backgroundColor.WithAlpha(1));
        engine.ForEachObject([&](GameObject& o) {
            if (o.activeInHierarchy()) o.GetComponents<WorldRenderer>(m_renderers);
        });
        std::erase_if(m_renderers, [](const WorldRenderer* r) { return !r->isActiveAndEnabled(); });
        std::sort(m_renderers.begin(), m_renderers.end(),
                  [](const WorldRenderer* a, const WorldRenderer* b) {
                      const int oa = a->DrawOrder(), ob = b->DrawOrder();
                      // std::sort may reorder equal elements, so without this tie-break
                      // overlapping renderers of one order could swap places.
                      return oa != ob ? oa < ob : a->creationIndex() < b->creationIndex();
                  });
        // The floor keeps the scale below finite and positive for a size of zero or less. A size
        // of 5 in a viewport 1600 high gives 160 pixels per unit.
        const float orthographicSize = std::max(camera->orthographicSize, 1e-4f);
        const WorldDrawContext context{
            m_device,
            m_sprites ? *m_sprites : m_noSprites,
            m_geometry,
            m_viewport,
            camera->transform().position().XY(),
            static_cast<float>(m_viewport.h) / (2 * orthographicSize),
        };
        for (const WorldRenderer* r : m_renderers) r->Draw(context);
        m_lastRendererCount = static_cast<int>(m_renderers.size());
    }

    for (size_t i = 0; i < m_overlays.size(); ++i) {
        // Set again for each overlay, since whatever drew before may have changed the clip.
        m_device.SetClipRect(&m_viewport);
        m_overlays[i].draw(m_device, m_viewport);
    }
    m_device.SetClipRect(nullptr);
}

}  // namespace engine
