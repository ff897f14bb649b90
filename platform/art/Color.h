#pragma once
// Colours for the procedural art. Two forms:
//  - Color: floats in [0, 1], straight (not premultiplied) alpha. Drawing code
//    works in this form.
//  - Rgba8: the stored bytes of one pixel, also straight alpha, in the order
//    R, G, B, A. This is what an Image holds and what the renderer uploads.
#include <algorithm>
#include <cstdint>

namespace engine {

struct Rgba8 {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 0;

    friend bool operator==(const Rgba8&, const Rgba8&) = default;
};

struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;

    static constexpr Color White(float alpha = 1.0f) { return {1.0f, 1.0f, 1.0f, alpha}; }
    static constexpr Color Black(float alpha = 1.0f) { return {0.0f, 0.0f, 0.0f, alpha}; }
    static constexpr Color Grey(float value, float alpha = 1.0f) {
        return {value, value, value, alpha};
    }
    // 0xRRGGBB as written in a colour picker.
    static constexpr Color Hex(uint32_t rgb, float alpha = 1.0f) {
        return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f,
                static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
                static_cast<float>(rgb & 0xFF) / 255.0f, alpha};
    }
    static constexpr Color FromBytes(Rgba8 c) {
        return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f};
    }

    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    // Multiplies the colour channels (alpha kept): darker below 1, lighter above.
    constexpr Color Scaled(float factor) const {
        return {std::min(r * factor, 1.0f), std::min(g * factor, 1.0f), std::min(b * factor, 1.0f),
                a};
    }

    // Rounded to bytes, each channel clamped to [0, 1] first.
    Rgba8 ToBytes() const {
        const auto byte = [](float v) {
            return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
        };
        return {byte(r), byte(g), byte(b), byte(a)};
    }

    // Interpolates as premultiplied colours, so a fade towards a transparent
    // colour does not pick up that colour's (invisible) channels.
    static Color Lerp(const Color& from, const Color& to, float t) {
        t = std::clamp(t, 0.0f, 1.0f);
        const float alpha = from.a + (to.a - from.a) * t;
        if (alpha <= 0.0f)
            return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t,
                    from.b + (to.b - from.b) * t, 0.0f};
        const float wf = from.a * (1.0f - t);
        const float wt = to.a * t;
        return {(from.r * wf + to.r * wt) / alpha, (from.g * wf + to.g * wt) / alpha,
                (from.b * wf + to.b * wt) / alpha, alpha};
    }
};

}  // namespace engine
