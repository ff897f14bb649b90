#pragma once
// What fills a shape: one colour, a gradient or stripes, evaluated at each
// pixel centre. Colours are float Color values with straight alpha.
//
// Gradients take colour stops at offsets in [0, 1] (sorted by offset; before
// the first stop the first colour holds, after the last the last colour).
// Colours between stops are interpolated as premultiplied colours.
#include <vector>

#include "platform/art/Color.h"
#include "platform/art/PixelGeometry.h"

namespace engine {

struct ColorStop {
    float offset = 0.0f;
    Color color;
};

class Paint {
  public:
    // A plain colour; implicit so a Color can be passed wherever a Paint goes.
    Paint(const Color& color);  // NOLINT(google-explicit-constructor)

    // Offset 0 at `from`, 1 at `to`, constant along lines across the axis.
    static Paint Linear(PixelPoint from, PixelPoint to, std::vector<ColorStop> stops);
    static Paint Linear(PixelPoint from, PixelPoint to, const Color& atFrom, const Color& atTo);
    // Offset 0 at `centre`, 1 at `radius` pixels from it.
    static Paint Radial(PixelPoint centre, float radius, std::vector<ColorStop> stops);
    static Paint Radial(PixelPoint centre, float radius, const Color& inner, const Color& outer);
    // Parallel stripes of `stripe` colour on `ground`: one stripe `width`
    // pixels wide every `period` pixels, running at `angleRadians` (0 is
    // horizontal; positive turns clockwise on screen). Stripe edges are
    // anti-aliased.
    static Paint Stripes(float angleRadians, float period, float width, const Color& ground,
                         const Color& stripe);

    // The colour at a point of pixel space.
    Color At(PixelPoint p) const;
    bool IsSolid() const { return m_kind == Kind::Solid; }

  private:
    enum class Kind { Solid, Linear, Radial, Stripes };

    Paint() = default;
    Color AtOffset(float t) const;

    Kind m_kind = Kind::Solid;
    Color m_color;                   // Solid; the ground of Stripes
    Color m_stripe;                  // Stripes
    PixelPoint m_origin;             // Linear start, Radial centre
    PixelPoint m_axis;               // Linear: direction scaled by 1 / length^2; Stripes: normal
    float m_radius = 1.0f;           // Radial
    float m_period = 1.0f;           // Stripes
    float m_width = 0.0f;            // Stripes
    std::vector<ColorStop> m_stops;  // Linear, Radial
};

}  // namespace engine
