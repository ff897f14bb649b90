/*
 * Draws an image as one mesh: the colour and sprite are settled first, then the image type decides
 * how the rectangle is cut into quads between BeginMesh and FlushMesh. All the quads share one
 * colour and one texture, so a single flush at the end is enough. Without a sprite the texture is
 * 0 and the quads show the plain colour.
 */
#include "platform/ui/UiImage.h"

#include <algorithm>

#include "platform/ui/UiDrawContext.h"
#include "platform/ui/UiNode.h"

namespace engine {

void UiImage::Draw(UiDrawContext& context, const UiNode& node) {
    const Color c = VertexColor(node);
    if (c.a <= 0) return;
    const UiSprite* s = sprite.empty() ? nullptr : context.FindSprite(sprite, gameObject());
    const TextureId texture = s ? s->texture : 0;
    const Vec2 uv0 = s ? s->uvTopLeft : Vec2{0, 0};
    const Vec2 uv1 = s ? s->uvBottomRight : Vec2{1, 1};
    UiRect r = node.rect;
    context.BeginMesh(node.toCanvas);

    // A sliced image with no sprite or no borders falls through to the last branch and is drawn
    // like Simple. The size test guards the divisions for the texture cuts below.
    if (type == ImageType::Sliced && s && s->HasBorders() && s->size.x > 0 && s->size.y > 0) {
        const float unit = s->unitsPerPixel / std::max(1e-4f, pixelsPerUnitMultiplier);
        float left = s->borderLeft * unit, right = s->borderRight * unit;
        float top = s->borderTop * unit, bottom = s->borderBottom * unit;
        // Keeps the columns from overlapping: borders of 30 and 10 in a width of 20 give f = 0.5,
        // so 15 and 5, and the middle column has no width.
        if (left + right > r.width && left + right > 0) {
            const float f = r.width / (left + right);
            left *= f;
            right *= f;
        }
        if (top + bottom > r.height && top + bottom > 0) {
            const float f = r.height / (top + bottom);
            top *= f;
            bottom *= f;
        }
        const float du = uv1.x - uv0.x, dv = uv1.y - uv0.y;
        const float xs[4] = {r.xMin(), r.xMin() + left, r.xMax() - right, r.xMax()};
        const float ys[4] = {r.yMax(), r.yMax() - top, r.yMin() + bottom, r.yMin()};  // top down
        // The cuts use the sprite's own border sizes, not the shrunken ones, so a small rectangle
        // scales the corners down instead of cropping them. A border of 16 on a 64 wide sprite
        // cuts a quarter of the way from uv0.x to uv1.x.
        const float us[4] = {uv0.x, uv0.x + du * s->borderLeft / s->size.x,
                             uv1.x - du * s->borderRight / s->size.x, uv1.x};
        const float vs[4] = {uv0.y, uv0.y + dv * s->borderTop / s->size.y,
                             uv1.y - dv * s->borderBottom / s->size.y, uv1.y};
        for (int row = 0; row < 3; ++row) {
            for (int col = 0; col < 3; ++col) {
                if (row == 1 && col == 1 && !fillCenter) continue;
                context.AddQuad(UiRect::MinMax({xs[col], ys[row + 1]}, {xs[col + 1], ys[row]}),
                                {us[col], vs[row]}, {us[col + 1], vs[row + 1]}, c);
            }
        }
    } else if (type == ImageType::Filled) {
        const float amount = Mathf::Clamp01(fillAmount);
        // Width and texture span shrink by the same amount, so the picture is cropped, not
        // squeezed. At 0.25 a 200 wide bar is 50 wide and shows a quarter of the picture.
        const float w = r.width * amount, du = (uv1.x - uv0.x) * amount;
        if (fillOrigin == FillOrigin::Left) {
            context.AddQuad({r.x, r.y, w, r.height}, uv0, {uv0.x + du, uv1.y}, c);
        } else {
            context.AddQuad({r.xMax() - w, r.y, w, r.height}, {uv1.x - du, uv0.y}, uv1, c);
        }
    } else {
        if (preserveAspect && s && s->size.y > 0 && r.height > 0) {
            const float aspect = s->Aspect();
            // The rectangle is too wide for the picture, so height rules: 200 by 100 with aspect 1
            // becomes 100 by 100, moved right by 50.
            if (r.width / r.height > aspect) {
                const float w = r.height * aspect;
                r = {r.x + (r.width - w) * 0.5f, r.y, w, r.height};
            } else {
                const float h = r.width / aspect;
                r = {r.x, r.y + (r.height - h) * 0.5f, r.width, h};
            }
        }
        context.AddQuad(r, uv0, uv1, c);
    }
    context.FlushMesh(texture);
}

}  // namespace engine
