#pragma once
// What the drawing code of every picture shares: the palette, sprite set-up
// and the shading that gives the game's pictures one look.
#include <numbers>

#include "platform/art/Color.h"
#include "platform/art/Paint.h"
#include "platform/art/Painter.h"
#include "platform/art/Shape.h"
#include "platform/art/Sprite.h"

namespace kelvadi::picture_kit {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kPiecePixelsPerUnit = 128.0f;

// The dark outline every icon carries, so it reads on any button colour.
constexpr engine::Color kInk = engine::Color::Hex(0x2B2D42);
constexpr float kInkWidth = 6.0f;

using P = engine::PixelPoint;

inline engine::Sprite MakeSprite(int width, int height) {
    engine::Sprite sprite;
    sprite.image = engine::Image(width, height);
    sprite.pixelsPerUnit = kPiecePixelsPerUnit;
    return sprite;
}

// A top-to-bottom gradient over a span of rows.
inline engine::Paint Vertical(float top, float bottom, const engine::Color& atTop,
                              const engine::Color& atBottom) {
    return engine::Paint::Linear({0.0f, top}, {0.0f, bottom}, atTop, atBottom);
}

// The light glyph colour of the plain icons: white, a little cooler below.
inline engine::Paint GlyphPaint() {
    return Vertical(16.0f, 112.0f, engine::Color::White(), engine::Color::Hex(0xD3DEEA));
}

// Soft drop shadow and ink outline around an icon's silhouette; the parts are
// filled on top by the caller.
inline void InkBackdrop(engine::Painter& p, const engine::Shape& silhouette) {
    p.SetSoftness(6.0f);
    p.Fill(silhouette.Grown(kInkWidth).Translated({0.0f, 4.0f}), engine::Color::Black(0.3f));
    p.SetSoftness(1.0f);
    p.Fill(silhouette.Grown(kInkWidth), kInk);
}

// A soft white spot, the specular light on round things.
inline void Highlight(engine::Painter& p, P centre, float radius, float alpha) {
    const float softness = p.Softness();
    p.SetSoftness(radius);
    p.FillDisc(centre, radius * 0.6f, engine::Color::White(alpha));
    p.SetSoftness(softness);
}

// Bevel facets of a star: each of its 2n triangles from the centre is lit
// by how much its outer edge faces the light (from the top left).
inline void StarFacets(engine::Painter& p, const engine::Shape& clip, P centre, int points,
                       float outer, float inner, float strength) {
    const int corners = points * 2;
    const P light{-0.5f, -0.87f};
    for (int i = 0; i < corners; ++i) {
        const auto corner = [&](int k) {
            const float angle =
                -kPi / 2.0f + kPi * static_cast<float>(k) / static_cast<float>(points);
            // Pushed past the outline so the rounded tips are covered too.
            return centre + P::FromAngle(angle) * ((k % 2 == 0 ? outer : inner) * 1.4f);
        };
        const P a = corner(i);
        const P b = corner(i + 1);
        const P edge = b - a;
        P normal{edge.y, -edge.x};
        normal = normal * (1.0f / normal.Length());
        if (P::Dot(normal, a - centre) < 0.0f) normal = normal * -1.0f;
        const float facing = P::Dot(normal, light);  // -1 .. 1
        const engine::Color tone = facing > 0.0f ? engine::Color::White(0.35f * facing * strength)
                                                 : engine::Color::Black(-0.22f * facing * strength);
        p.Fill(engine::Shape::Triangle(centre, a, b).Intersected(clip), tone);
    }
}

}  // namespace kelvadi::picture_kit
