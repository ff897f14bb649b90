#pragma once
// Anti-aliased drawing on an Image. Every shape is a signed distance
// (Shape.h); a pixel's coverage is a ramp of the distance at its centre,
// clamp(0.5 - distance / softness, 0, 1). With the default softness of 1 the
// edge is about one pixel wide, which is what a box filter of the exact
// shape would give for straight edges; larger softness blurs the edge over
// that many pixels, for glows and soft shadows.
//
// Colours are float Color values with straight alpha (Color.h); any Paint
// (colour, gradient, stripes) can fill any shape. Pixel space as in
// PixelGeometry.h: y down, pixel (i, j) sampled at its centre (i + 0.5, j + 0.5).
#include <vector>

#include "platform/art/Image.h"
#include "platform/art/Paint.h"
#include "platform/art/Shape.h"

namespace engine {

class Painter {
  public:
    enum class BlendMode {
        Over,   // composite the paint over what is there
        Erase,  // cut the shape out: alpha drops by coverage times the paint's alpha
    };

    // The painter draws into `target`, which must outlive it.
    explicit Painter(Image& target) : m_target(target) {}

    // Width in pixels of the edge ramp (at least 0.01); 1 gives crisp AA.
    void SetSoftness(float pixels);
    float Softness() const { return m_softness; }
    void SetBlendMode(BlendMode mode) { m_mode = mode; }

    void Fill(const Shape& shape, const Paint& paint);
    // The band `thickness` wide just inside the shape's outline.
    void Stroke(const Shape& shape, float thickness, const Paint& paint);
    // Every pixel of the image, e.g. a background gradient.
    void FillAll(const Paint& paint);

    // Shorthands for the common shapes; see Shape for each one's geometry.
    void FillDisc(PixelPoint centre, float radius, const Paint& paint);
    void StrokeRing(PixelPoint centre, float outerRadius, float thickness, const Paint& paint);
    void FillRoundedBox(PixelPoint centre, PixelPoint halfSize, float cornerRadius,
                        const Paint& paint);
    void StrokeRoundedBox(PixelPoint centre, PixelPoint halfSize, float cornerRadius,
                          float thickness, const Paint& paint);
    void FillPolygon(std::vector<PixelPoint> points, const Paint& paint);
    void FillTriangle(PixelPoint a, PixelPoint b, PixelPoint c, const Paint& paint);
    void FillStar(PixelPoint centre, int points, float outerRadius, float innerRadius,
                  float rotation, const Paint& paint);
    void StrokeStar(PixelPoint centre, int points, float outerRadius, float innerRadius,
                    float rotation, float thickness, const Paint& paint);
    void DrawLine(PixelPoint a, PixelPoint b, float thickness, const Paint& paint);
    void FillArrow(PixelPoint tail, PixelPoint tip, float shaftWidth, float headLength,
                   float headWidth, const Paint& paint);

    // The coverage the painter gives a pixel whose centre is `distance`
    // pixels outside an outline.
    static float Coverage(float distance, float softness);

  private:
    struct FillJob;
    void FillBlock(const FillJob& job, int x, int y, int size);
    void Apply(uint8_t* pixel, const Color& color, float coverage) const;

    Image& m_target;
    float m_softness = 1.0f;
    BlendMode m_mode = BlendMode::Over;
};

}  // namespace engine
