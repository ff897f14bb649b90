/*
 * Draws each root canvas by walking its tree and letting every enabled graphic add its meshes to
 * one shared draw context. Draw notes the focused object, collects the canvases, draws them in
 * order and then ends the context. AttachTo runs the same Draw from a scene overlay.
 */
#include "platform/ui/UiRenderer.h"

#include "platform/core/Log.h"
#include "platform/core/ObjectWorld.h"
#include "platform/render/SceneRenderer.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiTree.h"

namespace engine {

UiRenderer::UiRenderer(RenderDevice& device, FontLibrary& fonts)
    : m_device(device), m_glyphs(device), m_context(device, fonts, m_glyphs) {}

void UiRenderer::SetSpriteLookup(const SpriteLookup* sprites) {
    m_context.SetSprites(sprites);
}

void UiRenderer::Draw(ObjectWorld& engine, RectI viewport) {
    const EventSystem* events = EventSystem::Find(engine);
    // Read anew for each Draw because the pointer is raw. Null matches no node, since each visited
    // node has an object, so no ring is drawn.
    m_focused = events ? events->focusedObject() : nullptr;
    Canvas::CollectRootCanvases(engine, m_canvases);
    for (Canvas* canvas : m_canvases) DrawCanvas(*canvas, viewport);
    m_context.End();
}

int UiRenderer::AttachTo(SceneRenderer& scene, ObjectWorld& engine) {
    // The callback keeps this renderer and the world by reference, so both must outlive the
    // overlay.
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
    // A 1920 by 1080 canvas in a 960 by 540 viewport at y 100 gets a scale of 0.5; canvas y 0
    // lands at 640 and y 1080 at 100.
    const float sx = static_cast<float>(viewport.w) / size.x;
    const float sy = static_cast<float>(viewport.h) / size.y;
    // Canvas space is y up from the bottom-left; the target is y down.
    const Affine2 canvasToTarget{
        sx, 0, 0, -sy, static_cast<float>(viewport.x), static_cast<float>(viewport.y + viewport.h)};
    m_context.BeginCanvas(canvasToTarget, viewport);
    bool focusShown = false;
    UiNode focusNode;
    UiTree::Walk(canvas, [&](const UiNode& node) {
        // Noted before the alpha test, so a fully transparent control still gets its ring. The
        // node is copied because it belongs to the walk and is gone when the ring is drawn.
        if (node.object == m_focused) {
            focusShown = true;
            focusNode = node;
        }
        if (node.alpha <= 0) return;
        // Returning leaves only this visit: the mask's own graphics are skipped, while its
        // children are still walked and clipped to it.
        if (const Mask* m = node.object->GetComponent<Mask>();
            m && m->enabled() && !m->showMaskGraphic)
            return;
        for (const auto& c : node.object->components()) {
            auto* g = dynamic_cast<Graphic*>(c.get());
            if (!g || !g->isActiveAndEnabled()) continue;
            if (m_context.ApplyClip(node)) g->Draw(m_context, node);
        }
    });
    // Over the whole canvas, so that no sibling drawn later hides it.
    if (focusShown) DrawFocusRing(focusNode);
}

void UiRenderer::DrawFocusRing(const UiNode& node) {
    // A dark band round a light one reads on light and dark art alike; the
    // ring stands a little off the control, so the control's own look
    // (pressed, disabled) stays visible inside it.
    constexpr float kGap = 8, kLight = 10, kDark = 6;
    constexpr Color kLightColor{1.0f, 0.86f, 0.25f, 1};
    constexpr Color kDarkColor{0.08f, 0.06f, 0.15f, 0.85f};
    if (!m_context.ApplyClip(node)) return;
    m_context.BeginMesh(node.toCanvas);
    // Here inset is the distance from the control to the band's inner edge. The side strips fit
    // between the top and bottom ones, so no corner is blended twice, which would show in the
    // translucent dark band.
    auto ring = [&](float inset, float width, Color color) {
        const UiRect r = node.rect;
        const float x0 = r.xMin() - inset - width, x1 = r.xMax() + inset + width;
        const float y0 = r.yMin() - inset - width, y1 = r.yMax() + inset + width;
        const Vec2 uv0{0, 0}, uv1{1, 1};
        m_context.AddQuad(UiRect::MinMax({x0, y1 - width}, {x1, y1}), uv0, uv1, color);
        m_context.AddQuad(UiRect::MinMax({x0, y0}, {x1, y0 + width}), uv0, uv1, color);
        m_context.AddQuad(UiRect::MinMax({x0, y0 + width}, {x0 + width, y1 - width}), uv0, uv1,
                          color);
        m_context.AddQuad(UiRect::MinMax({x1 - width, y0 + width}, {x1, y1 - width}), uv0, uv1,
                          color);
    };
    // The dark band covers 18 to 24 units outside the control and the light one 8 to 18, so they
    // touch without overlapping.
    ring(kGap + kLight, kDark, kDarkColor);
    ring(kGap, kLight, kLightColor);
    m_context.FlushMesh(0);
}

}  // namespace engine
