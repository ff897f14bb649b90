#include "platform/ui/UiRenderer.h"

#include "platform/core/Log.h"
#include "platform/core/ObjectWorld.h"
#include "platform/render/SceneRenderer.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiTree.h"

namespace engine {

UiRenderer::UiRenderer(RenderDevice& device, FontLibrary& fonts)
    : m_device(device), m_glyphs(device), m_context(device, fonts, m_glyphs) {}

void UiRenderer::SetSpriteLookup(const SpriteLookup* sprites) {
    m_context.SetSprites(sprites);
}

void UiRenderer::Draw(ObjectWorld& engine, RectI viewport) {
    Canvas::CollectRootCanvases(engine, m_canvases);
    for (Canvas* canvas : m_canvases) DrawCanvas(*canvas, viewport);
    m_context.End();
}

int UiRenderer::AttachTo(SceneRenderer& scene, ObjectWorld& engine) {
    return scene.AddOverlay([this, &engine](RenderDevice& device, RectI viewport) {
        if (&device != &m_device) {
            Log::Error(
                "ui: the scene draws to another device than the UI renderer's; UI not drawn");
            return;
        }
        Draw(engine, viewport);
    });
}

void UiRenderer::DrawCanvas(Canvas& canvas, RectI viewport) {
    const Vec2 size = canvas.size();
    if (size.x <= 0 || size.y <= 0 || viewport.w <= 0 || viewport.h <= 0) return;
    const float sx = static_cast<float>(viewport.w) / size.x;
    const float sy = static_cast<float>(viewport.h) / size.y;
    // Canvas space is y up from the bottom-left; the target is y down.
    const Affine2 canvasToTarget{
        sx, 0, 0, -sy, static_cast<float>(viewport.x), static_cast<float>(viewport.y + viewport.h)};
    m_context.BeginCanvas(canvasToTarget, viewport);
    UiTree::Walk(canvas, [&](const UiNode& node) {
        if (node.alpha <= 0) return;
        if (const Mask* m = node.object->GetComponent<Mask>();
            m && m->enabled() && !m->showMaskGraphic)
            return;
        for (const auto& c : node.object->components()) {
            auto* g = dynamic_cast<Graphic*>(c.get());
            if (!g || !g->isActiveAndEnabled()) continue;
            if (m_context.ApplyClip(node)) g->Draw(m_context, node);
        }
    });
}

}  // namespace engine
