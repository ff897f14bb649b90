/*
 * Turns quads in an object's own space into clipped, textured triangles on the render device.
 * BeginCanvas sets the pixel map and viewport that ApplyClip and BeginMesh read, so it comes
 * first; a graphic then calls BeginMesh, AddQuad as often as it needs, and FlushMesh. One pair of
 * vertex and index buffers serves every mesh, and the last clip rectangle is remembered so that an
 * equal one is not set again.
 */
#include "platform/ui/UiDrawContext.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace engine {

UiDrawContext::UiDrawContext(RenderDevice& device, FontLibrary& fonts, GlyphCache& glyphs)
    : m_device(device), m_fonts(fonts), m_glyphs(glyphs) {}

void UiDrawContext::BeginCanvas(const Affine2& canvasToTarget, RectI viewport) {
    m_canvasToTarget = canvasToTarget;
    m_viewport = viewport;
    // Forgetting the clip makes the first successful ApplyClip of this canvas set the device's
    // rectangle, even if it equals the last one.
    m_clipSet = false;
}

void UiDrawContext::End() {
    m_device.SetClipRect(nullptr);
    m_clipSet = false;
}

bool UiDrawContext::ApplyClip(const UiNode& node) {
    RectI r = m_viewport;
    if (node.clipped) {
        const Vec2 a = m_canvasToTarget.Apply(node.clip.min());
        const Vec2 b = m_canvasToTarget.Apply(node.clip.max());
        // The mapped corners are sorted because a map that flips y swaps top and bottom. Rounding
        // goes outwards, so a span from 10.2 to 20.4 becomes 10 to 21 and partly covered pixels
        // are kept.
        const int x0 = static_cast<int>(std::floor(std::min(a.x, b.x)));
        const int y0 = static_cast<int>(std::floor(std::min(a.y, b.y)));
        const int x1 = static_cast<int>(std::ceil(std::max(a.x, b.x)));
        const int y1 = static_cast<int>(std::ceil(std::max(a.y, b.y)));
        const int cx0 = std::max(x0, m_viewport.x), cy0 = std::max(y0, m_viewport.y);
        const int cx1 = std::min(x1, m_viewport.x + m_viewport.w),
                  cy1 = std::min(y1, m_viewport.y + m_viewport.h);
        r = {cx0, cy0, std::max(0, cx1 - cx0), std::max(0, cy1 - cy0)};
    }
    // Leaves the device's previous clip in force, which is why the caller must not draw after
    // false.
    if (r.w <= 0 || r.h <= 0) return false;
    if (m_clipSet && r.x == m_clip.x && r.y == m_clip.y && r.w == m_clip.w && r.h == m_clip.h)
        return true;
    m_clip = r;
    m_clipSet = true;
    m_device.SetClipRect(&m_clip);
    return true;
}

const UiSprite* UiDrawContext::FindSprite(std::string_view name, const GameObject& user) {
    const UiSprite* s = m_sprites ? m_sprites->FindSprite(name) : nullptr;
    if (!s && !m_reportedSprites.contains(name)) {
        m_reportedSprites.emplace(name);
        Log::Error("ui: no sprite named \"{}\" (used by \"{}\"); drawn as a flat colour", name,
                   user.name());
    }
    return s;
}

void UiDrawContext::BeginMesh(const Affine2& localToCanvas) {
    m_meshToTarget = m_canvasToTarget * localToCanvas;
    m_vertices.clear();
    m_indices.clear();
}

void UiDrawContext::AddQuad(const UiRect& local, Vec2 uvTopLeft, Vec2 uvBottomRight, Color color) {
    if (local.width <= 0 || local.height <= 0) return;
    // Indices count from the start of the whole mesh, so the second quad, with base 4, adds 4, 5,
    // 6 and 4, 6, 7.
    const int base = static_cast<int>(m_vertices.size());
    const Affine2& m = m_meshToTarget;
    // Unrotated UI lands on whole pixels: glyphs stay crisp, and the pieces
    // of a 9-slice meet without the one-pixel gaps a fractional shared edge
    // can leave in SDL's software rasterizer.
    const bool snap = std::fabs(m.b) < 1e-6f && std::fabs(m.c) < 1e-6f;
    auto at = [&](float x, float y) {
        const Vec2 p = m.Apply({x, y});
        return snap ? Vec2{std::round(p.x), std::round(p.y)} : p;
    };
    // Local space is y up; texture rows run top to bottom.
    m_vertices.push_back({at(local.xMin(), local.yMax()), color, uvTopLeft});
    m_vertices.push_back({at(local.xMax(), local.yMax()), color, {uvBottomRight.x, uvTopLeft.y}});
    m_vertices.push_back({at(local.xMax(), local.yMin()), color, uvBottomRight});
    m_vertices.push_back({at(local.xMin(), local.yMin()), color, {uvTopLeft.x, uvBottomRight.y}});
    for (int k : {0, 1, 2, 0, 2, 3}) m_indices.push_back(base + k);
}

void UiDrawContext::FlushMesh(TextureId texture) {
    if (!m_indices.empty()) m_device.DrawGeometry(texture, m_vertices, m_indices);
    // The mesh transform survives the flush, so a graphic can go on adding quads for another
    // texture without a new BeginMesh.
    m_vertices.clear();
    m_indices.clear();
}

float UiDrawContext::CanvasPixelsPerUnit() const {
    return m_canvasToTarget.ApplyVector({0, 1}).Magnitude();
}

}  // namespace engine
