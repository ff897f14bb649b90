/*
 * Rasterises shapes into the target image by sampling their signed distance. The shape helpers
 * build a Shape and end up in Fill, which clips the shape's bounds to the image and walks that
 * area in square blocks. FillBlock skips or floods a block when one distance sample settles it and
 * otherwise splits it, down to single pixels whose coverage comes from the edge ramp. Apply then
 * blends or erases according to the current mode, so softness and blend mode must be set before
 * the drawing call they should affect.
 */
#include "platform/art/Painter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

void Painter::SetSoftness(float pixels) {
    // The floor keeps the division in Coverage away from zero and negative widths.
    m_softness = std::max(pixels, 0.01f);
}

float Painter::Coverage(float distance, float softness) {
    return std::clamp(0.5f - distance / softness, 0.0f, 1.0f);
}

void Painter::Apply(uint8_t* pixel, const Color& color, float coverage) const {
    if (m_mode == BlendMode::Over) {
        Image::BlendOverPixel(pixel, color, coverage);
        return;
    }
    // Erasing scales only the alpha byte and leaves the colour bytes alone. With coverage 0.5 and
    // an opaque paint, an alpha of 200 becomes 100; the added 0.5 rounds to nearest, since the
    // cast truncates.
    const float keep = 1.0f - std::clamp(coverage * color.a, 0.0f, 1.0f);
    pixel[3] = static_cast<uint8_t>(static_cast<float>(pixel[3]) * keep + 0.5f);
}

// One fill call's fixed inputs, shared by the blocks it visits.
struct Painter::FillJob {
    // Held by reference, so a job is valid only during the Fill call that made it.
    const Shape& shape;
    const Paint& paint;
    bool solid;
    Color flat;
    bool opaque;  // solid, fully opaque and blended over: covered pixels are just set
    Rgba8 flatBytes;
    float softness;
    int x1;
    int y1;
};

void Painter::FillBlock(const FillJob& job, int x, int y, int size) {
    // Blocks on the right and bottom can stick out past the fill area. The limits are exclusive,
    // and a block wholly beyond them ends here; this matters after a split, when some quarters may
    // have no pixels left.
    const int xEnd = std::min(x + size, job.x1);
    const int yEnd = std::min(y + size, job.y1);
    if (x >= xEnd || y >= yEnd) return;
    const auto shade = [&](int px, int py, bool full) {
        const PixelPoint centre{static_cast<float>(px) + 0.5f, static_cast<float>(py) + 0.5f};
        const float coverage = full ? 1.0f : Coverage(job.shape.Distance(centre), job.softness);
        if (coverage <= 0.0f) return;
        // At full coverage an opaque colour leaves nothing of the old pixel to mix in, so the
        // converted bytes are stored directly. Edge pixels still go through Apply.
        if (job.opaque && coverage >= 1.0f) {
            uint8_t* pixel = m_target.Row(py) + static_cast<size_t>(px) * 4;
            pixel[0] = job.flatBytes.r;
            pixel[1] = job.flatBytes.g;
            pixel[2] = job.flatBytes.b;
            pixel[3] = job.flatBytes.a;
            return;
        }
        Apply(m_target.Row(py) + static_cast<size_t>(px) * 4,
              job.solid ? job.flat : job.paint.At(centre), coverage);
    };
    // A single pixel needs its own exact coverage, so it is shaded before the block test, which
    // would only sample the same centre a second time.
    if (size == 1) {
        shade(x, y, false);
        return;
    }
    // A distance never changes faster than the distance travelled, so one
    // sample at a block's centre tells whether the whole block is outside
    // (skip it) or deep inside (full coverage, no more distances); only
    // blocks on the outline are split further.
    const float half = static_cast<float>(size) * 0.5f;
    const float d =
        job.shape.Distance({static_cast<float>(x) + half, static_cast<float>(y) + half});
    // Half the diagonal is the farthest any point of the block lies from its centre. For size 16
    // that is about 11.3, so with softness 1 the block is skipped from d = 11.8 upwards and
    // flooded from -11.8 downwards.
    const float blockRadius = half * std::numbers::sqrt2_v<float>;
    const float halfRamp = job.softness * 0.5f;
    if (d - blockRadius >= halfRamp) return;
    if (d + blockRadius <= -halfRamp) {
        for (int py = y; py < yEnd; ++py) {
            for (int px = x; px < xEnd; ++px) shade(px, py, true);
        }
        return;
    }
    // The halves cover the block only when its size is even; an odd size such as 3 would give
    // quarters of 1 and leave a row and a column unpainted.
    const int quarter = size / 2;
    FillBlock(job, x, y, quarter);
    FillBlock(job, x + quarter, y, quarter);
    FillBlock(job, x, y + quarter, quarter);
    FillBlock(job, x + quarter, y + quarter, quarter);
}

void Painter::Fill(const Shape& shape, const Paint& paint) {
    const Shape::Bounds b = shape.GetBounds();
    // Coverage reaches zero half a softness outside the outline.
    const float reach = m_softness * 0.5f + 1.0f;
    const int x0 = std::max(0, static_cast<int>(std::floor(b.minX - reach)));
    const int y0 = std::max(0, static_cast<int>(std::floor(b.minY - reach)));
    const int x1 = std::min(m_target.Width(), static_cast<int>(std::ceil(b.maxX + reach)));
    const int y1 = std::min(m_target.Height(), static_cast<int>(std::ceil(b.maxY + reach)));
    // Sampled once for the whole fill. The position is irrelevant for a solid paint, and for other
    // paints this value is never used.
    const Color flat = paint.At({});
    const bool opaque = paint.IsSolid() && flat.a >= 1.0f && m_mode == BlendMode::Over;
    const FillJob job{shape, paint, paint.IsSolid(), flat, opaque, flat.ToBytes(), m_softness,
                      x1,    y1};
    constexpr int kBlock = 16;  // a power of two, so blocks halve down to single pixels
    for (int y = y0; y < y1; y += kBlock) {
        for (int x = x0; x < x1; x += kBlock) FillBlock(job, x, y, kBlock);
    }
}

void Painter::Stroke(const Shape& shape, float thickness, const Paint& paint) {
    // Outline yields a shape of its own, so a stroke takes the same path as a fill, including the
    // skipping of blocks in the hollow middle.
    Fill(shape.Outline(thickness), paint);
}

void Painter::FillAll(const Paint& paint) {
    for (int y = 0; y < m_target.Height(); ++y) {
        uint8_t* row = m_target.Row(y);
        for (int x = 0; x < m_target.Width(); ++x) {
            const PixelPoint centre{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
            // No shape is involved, so softness plays no part, but the blend mode still does: in
            // Erase mode this fades the alpha of the entire image.
            Apply(row + static_cast<size_t>(x) * 4, paint.At(centre), 1.0f);
        }
    }
}

void Painter::FillDisc(PixelPoint centre, float radius, const Paint& paint) {
    Fill(Shape::Disc(centre, radius), paint);
}

void Painter::StrokeRing(PixelPoint centre, float outerRadius, float thickness,
                         const Paint& paint) {
    // The band lies inside the given radius: outer radius 10 with thickness 2 paints from 8 to 10
    // pixels out.
    Stroke(Shape::Disc(centre, outerRadius), thickness, paint);
}

void Painter::FillRoundedBox(PixelPoint centre, PixelPoint halfSize, float cornerRadius,
                             const Paint& paint) {
    Fill(Shape::Box(centre, halfSize, cornerRadius), paint);
}

void Painter::StrokeRoundedBox(PixelPoint centre, PixelPoint halfSize, float cornerRadius,
                               float thickness, const Paint& paint) {
    Stroke(Shape::Box(centre, halfSize, cornerRadius), thickness, paint);
}

void Painter::FillPolygon(std::vector<PixelPoint> points, const Paint& paint) {
    // Fewer than three points throw while the shape is being built, before any pixel changes.
    Fill(Shape::Polygon(std::move(points)), paint);
}

void Painter::FillTriangle(PixelPoint a, PixelPoint b, PixelPoint c, const Paint& paint) {
    Fill(Shape::Triangle(a, b, c), paint);
}

void Painter::FillStar(PixelPoint centre, int points, float outerRadius, float innerRadius,
                       float rotation, const Paint& paint) {
    Fill(Shape::Star(centre, points, outerRadius, innerRadius, rotation), paint);
}

void Painter::StrokeStar(PixelPoint centre, int points, float outerRadius, float innerRadius,
                         float rotation, float thickness, const Paint& paint) {
    Stroke(Shape::Star(centre, points, outerRadius, innerRadius, rotation), thickness, paint);
}

void Painter::DrawLine(PixelPoint a, PixelPoint b, float thickness, const Paint& paint) {
    // A line already has an area of its own, so it is filled, not stroked.
    Fill(Shape::Line(a, b, thickness), paint);
}

void Painter::FillArrow(PixelPoint tail, PixelPoint tip, float shaftWidth, float headLength,
                        float headWidth, const Paint& paint) {
    Fill(Shape::Arrow(tail, tip, shaftWidth, headLength, headWidth), paint);
}

}  // namespace engine
