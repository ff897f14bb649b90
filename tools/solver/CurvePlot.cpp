/*
 * Reads a target curve from JSON and paints it with the measured points on one fixed-size chart
 * saved as a PNG. Drawing runs back to front: shading, grid and labels, axes, the target line,
 * then the measured line and dots, so later strokes cover earlier ones. Two mappings, level to x
 * and percent to y, place both curves and the scales. Failures come back as a false or empty
 * result with the error text filled in.
 */
#include "tools/solver/CurvePlot.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <span>
#include <sstream>

#include "platform/art/Image.h"
#include "platform/art/Painter.h"
#include "platform/render/Screenshot.h"

namespace kelvadi::solver {
namespace {

using engine::Color;
using P = engine::PixelPoint;

constexpr int kWidth = 1600, kHeight = 700;
constexpr float kLeft = 90, kRight = 30, kTop = 30, kBottom = 60;
// The share axis is logarithmic: world 3's shares of one or two percent
// must stay readable beside level 1's fifteen.
constexpr double kLowPct = 0.2, kHighPct = 100;
// The chapters' first levels (the shading changes there).
constexpr std::array<int, 2> kChapterStarts = {84, 167};

const Color kInk = Color::Hex(0x2B2D42);
const Color kGrid = Color::Hex(0xD5D9E2);
const Color kTarget = Color::Hex(0x2E9BFF);
const Color kMeasured = Color::Hex(0xE0457B);

// Digits as a seven-segment display draws them: enough for the axes'
// numbers without a font. Segments a..g, bit 0 = a.
void DrawDigit(engine::Painter& p, char c, P at, float h, const Color& color) {
    // Indexed by the digit's value; a set bit i lights entry i of `lines` below, so the two orders
    // must agree.
    static const std::array<int, 10> kSegments = {0x3F, 0x06, 0x5B, 0x4F, 0x66,
                                                  0x6D, 0x7D, 0x07, 0x7F, 0x6F};
    const float w = h * 0.55f, t = std::max(1.5f, h * 0.12f);
    if (c == '.') {
        p.FillDisc({at.x + t, at.y + h}, t * 0.8f, color);
        return;
    }
    // Other characters draw nothing, though DrawNumber still moves on by a digit's width for them.
    if (c < '0' || c > '9') return;
    const int s = kSegments[static_cast<size_t>(c - '0')];
    const P tl = at, tr{at.x + w, at.y}, ml{at.x, at.y + h / 2}, mr{at.x + w, at.y + h / 2},
            bl{at.x, at.y + h}, br{at.x + w, at.y + h};
    const std::array<std::pair<P, P>, 7> lines = {
        {{tl, tr}, {tr, mr}, {mr, br}, {bl, br}, {ml, bl}, {tl, ml}, {ml, mr}}};
    for (size_t i = 0; i < lines.size(); ++i)
        if (s & (1 << i)) p.DrawLine(lines[i].first, lines[i].second, t, color);
}

// Must add up the same advances as DrawNumber, or labels drift off their ticks: at h = 14, "0.2"
// takes 11.2 + 4.9 + 11.2 = 27.3 pixels.
float TextWidth(const std::string& text, float h) {
    float w = 0;
    for (char c : text) w += c == '.' ? h * 0.35f : h * 0.8f;
    return w;
}

void DrawNumber(engine::Painter& p, const std::string& text, P at, float h, const Color& color) {
    for (char c : text) {
        DrawDigit(p, c, at, h, color);
        at.x += c == '.' ? h * 0.35f : h * 0.8f;
    }
}

// Default stream formatting drops trailing zeros, so 1.0 reads "1" and 0.2 stays "0.2".
std::string Label(double v) {
    std::ostringstream s;
    s << v;
    return s.str();
}

}  // namespace

std::optional<std::vector<double>> ReadTargetCurve(const std::string& file, std::string& error) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    // Parses without exceptions: bad JSON gives a discarded value, which then fails the is_array
    // test. An empty list passes.
    const auto data = nlohmann::json::parse(text.str(), nullptr, false);
    if (!in || !data.is_array() ||
        !std::all_of(data.begin(), data.end(), [](const auto& v) { return v.is_number(); })) {
        error = file +
                ": not a target curve (a JSON list of percentages, one per level, as "
                "python3 tools/levelgen/curve.py prints it)";
        return std::nullopt;
    }
    return data.get<std::vector<double>>();
}

bool WriteCurvePlot(const std::string& file, const std::vector<CurvePoint>& measured,
                    const std::vector<double>& target, std::string& error) {
    int levels = static_cast<int>(target.size());
    for (const CurvePoint& m : measured) levels = std::max(levels, m.level);
    // At least two levels, so that xOf never divides by zero.
    levels = std::max(levels, 2);
    const float plotW = kWidth - kLeft - kRight, plotH = kHeight - kTop - kBottom;
    auto xOf = [&](double level) {
        return kLeft + static_cast<float>((level - 1) / (levels - 1)) * plotW;
    };
    auto yOf = [&](double pct) {
        // Clamped first, since a share of 0 has no logarithm. 0.2 percent maps to y = 640 and 100
        // percent to y = 30, and equal ratios take equal heights.
        const double v = std::clamp(pct, kLowPct, kHighPct);
        const double t =
            (std::log(v) - std::log(kLowPct)) / (std::log(kHighPct) - std::log(kLowPct));
        return kTop + plotH - static_cast<float>(t) * plotH;
    };

    engine::Image image(kWidth, kHeight, {255, 255, 255, 255});
    engine::Painter p(image);
    // The middle chapter shaded, so the three read apart.
    if (levels >= kChapterStarts[0]) {
        // Half a level early, so the edge falls between levels 83 and 84. The right edge stops at
        // the last level when the chart ends inside the chapter.
        const float x0 = xOf(kChapterStarts[0] - 0.5);
        const float x1 = xOf(std::min<double>(kChapterStarts[1] - 0.5, levels));
        p.Fill(engine::Shape::Box({(x0 + x1) / 2, kTop + plotH / 2}, {(x1 - x0) / 2, plotH / 2}),
               Color::Hex(0xF1F3F8));
    }
    for (const double v : {0.2, 0.5, 1.0, 2.0, 5.0, 10.0, 20.0, 50.0, 100.0}) {
        const float y = yOf(v);
        p.DrawLine({kLeft, y}, {kLeft + plotW, y}, 1, kGrid);
        const std::string label = Label(v);
        DrawNumber(p, label, {kLeft - 12 - TextWidth(label, 14), y - 7}, 14, kInk);
    }
    for (int n = 25; n <= levels; n += 25) {
        const float x = xOf(n);
        p.DrawLine({x, kTop + plotH}, {x, kTop + plotH + 6}, 2, kInk);
        const std::string label = std::to_string(n);
        DrawNumber(p, label, {x - TextWidth(label, 14) / 2, kTop + plotH + 14}, 14, kInk);
    }
    p.DrawLine({kLeft, kTop}, {kLeft, kTop + plotH}, 2, kInk);
    p.DrawLine({kLeft, kTop + plotH}, {kLeft + plotW, kTop + plotH}, 2, kInk);

    // target[i - 1] belongs to level i, so each segment joins levels i and i + 1; a list of fewer
    // than two entries draws nothing.
    for (size_t i = 1; i < target.size(); ++i)
        p.DrawLine({xOf(static_cast<double>(i)), yOf(target[i - 1])},
                   {xOf(static_cast<double>(i + 1)), yOf(target[i])}, 3, kTarget);
    std::vector<CurvePoint> points = measured;
    // Sorted by level because the join below compares neighbours; a level missing from the
    // measurements leaves a gap in the line.
    std::sort(points.begin(), points.end(),
              [](const CurvePoint& a, const CurvePoint& b) { return a.level < b.level; });
    for (size_t i = 1; i < points.size(); ++i)
        if (points[i].level == points[i - 1].level + 1)
            p.DrawLine({xOf(points[i - 1].level), yOf(points[i - 1].nearPct)},
                       {xOf(points[i].level), yOf(points[i].nearPct)}, 1.5f, kMeasured);
    for (const CurvePoint& m : points) {
        // yOf clamps, so shares of 0 and 0.1 both land on the bottom axis, and the ring marks them
        // as below the scale.
        const P at{xOf(m.level), yOf(m.nearPct)};
        // A level nothing wins near its hint sits on the axis, hollow.
        if (m.nearPct < kLowPct)
            p.StrokeRing(at, 4, 1.5f, kMeasured);
        else
            p.FillDisc(at, 3.5f, kMeasured);
    }

    if (!engine::Screenshot::WritePng(file, image.Width(), image.Height(),
                                      std::span<const uint8_t>(image.Bytes()), error)) {
        error = file + ": " + error;
        return false;
    }
    return true;
}

}  // namespace kelvadi::solver
